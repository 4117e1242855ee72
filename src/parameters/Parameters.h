#pragma once

#include "parameters/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

/** The normalised value that a text typed into a host's field stands for, or nothing when the parameter cannot read
    it, and the text is then to change nothing. Ours read every text that they show, and a plain number in their unit;
    any other parameter reads text as JUCE does. JUCE's getValueForText cannot say that it read nothing, so the format
    clients ask here. */
std::optional<float> valueForTypedText (const juce::AudioProcessorParameter&, const juce::String& text);

/** Creates all parameters, in the order in which hosts list them. */
juce::AudioProcessorValueTreeState::ParameterLayout constructParameters();
