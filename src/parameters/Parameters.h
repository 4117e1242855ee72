#pragma once

#include "parameters/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Creates all parameters, in the order in which hosts list them. */
juce::AudioProcessorValueTreeState::ParameterLayout constructParameters();
