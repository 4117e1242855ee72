#pragma once

// Included by the mended copy of JUCE's VST3 client.

#include <cstddef>

namespace halvane
{
/** The most bytes that a state that a host hands over may take. Halvane's own take 17 KB at most, with every
    modulation connection made, and its processor reads none whose XML takes more than 256 KB; a host's stream that
    gives more than this is damage, or never ends, and reading it would take memory without end. */
constexpr size_t maxStateBytes = 4 * 1024 * 1024;
} // namespace halvane
