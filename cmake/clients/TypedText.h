#pragma once

// Included by the mended copies of JUCE's VST3 and VST 2.4 clients.
//
// JUCE's getValueForText answers a value for every text, so the clients set "banana" or "On" as whatever number JUCE
// made of it. They ask the parameters instead, which read back each text that they show, and say when they cannot
// read one: the VST3 then answers kResultFalse, and the VST 2.4 leaves the value as it was.

#include "parameters/Parameters.h"

namespace halvane
{
/** The normalised value of a text that a host hands over from its field. False, leaving normalised as it was, for a
    text that the parameter cannot read. */
template <typename Value>
bool readTypedText (const juce::AudioProcessorParameter& parameter, const juce::String& text, Value& normalised)
{
    const auto value = valueForTypedText (parameter, text);

    if (! value || std::isnan (*value))
        return false;

    normalised = (Value) std::clamp (*value, 0.0f, 1.0f);
    return true;
}
} // namespace halvane
