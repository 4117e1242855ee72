#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Stereo audio in memory. */
struct Clip
{
    juce::AudioBuffer<float> audio;
    double sampleRate;
};
