#pragma once

#include "engine/Simd.h"

/** A low-frequency oscillator that runs free or follows the song position. */
class Lfo
{
public:
    void prepare (double newSampleRate) noexcept;

    /** The rate parameter's normalised value, and whether it means a note value. */
    void setRate (float normalisedValue, bool shouldBeSynced) noexcept;

    /** 0 is a smooth wave, 0.5 a triangle and 1 a square. */
    void setShape (float newShape) noexcept { shape = newShape; }

    /** Where in the cycle the wave peaks, 0 to 1. */
    void setSkew (float newSkew) noexcept;

    void setLevel (float newLevel) noexcept { level = newLevel; }

    /** Moves on by one block. When nothing listens, only the first and the last sample get the wave's shape. */
    void render (float* out, int numSamples, double ppqPosition, double beatsPerSample, bool isHeard) noexcept;

private:
    void runFree (float* phases, int numSamples) noexcept;
    void followSong (float* phases, int numSamples, double ppqPosition, double beatsPerSample) const noexcept;
    Float4 wave (Float4 phases) const noexcept;

    bool synced = false;
    float rate = 1.0f, beatMultiplier = 1.0f; // cycles per second and per quarter note
    float shape = 0.0f, skew = 0.5f, level = 1.0f;
    float phase = 0.0f, sampleRate = 44100.0f;
};
