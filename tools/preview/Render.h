#pragma once

#include "hosting/HostedPlugin.h"
#include "preview/Clip.h"

#include <functional>
#include <string>

// The functions on files throw std::runtime_error, with one line for the user, when they fail.

/** A mono file is read into both channels. Of a file that holds less than its header promises, what it holds is read,
    and warn is told so in one line. Integers of a size that is no whole number of bytes, as 12 or 20 bits, are read
    in the bytes that hold each. */
Clip readWav (const juce::File&, const std::function<void (const std::string&)>& warn);

/** Replaces the file whole or not at all. */
void writeWav (const Clip&, const juce::File&);

/** A preset file as a host state. */
juce::MemoryBlock readPreset (const juce::File&);

/** The clip through the plug-in, followed by its echoes until they have died. Endless ones fade after a minute. */
Clip renderWithTail (HostedPlugin&, Clip);
