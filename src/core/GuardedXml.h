#pragma once

#include <juce_core/juce_core.h>

// Every XML text from outside goes through these, because JUCE's reader overflows the stack on deep nesting and reads
// whatever file a DOCTYPE names. They give null for oversized input, a DOCTYPE, deep nesting, and what is not XML.

constexpr size_t maxXmlBytes = 256 * 1024; // the largest state takes 20 KB

std::unique_ptr<juce::XmlElement> parseGuardedXml (const juce::String& text);
std::unique_ptr<juce::XmlElement> parseGuardedXml (const juce::File&);

/** Reads a block that juce::AudioProcessor::copyXmlToBinary() wrote. */
std::unique_ptr<juce::XmlElement> parseGuardedHostState (const void* data, int sizeInBytes);
