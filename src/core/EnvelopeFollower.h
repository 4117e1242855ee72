#pragma once

/** Follows the peak level of one or two channels, with the ballistics of juce::dsp::BallisticsFilter. */
class EnvelopeFollower
{
public:
    void prepare (double newSampleRate) noexcept;
    void reset() noexcept { level = 0.0f; }

    void setSenseGain (float gain) noexcept { senseGain = gain; }
    void setAttackTime (float milliseconds) noexcept;
    void setReleaseTime (float milliseconds) noexcept;

    /** `second` is null for a mono source. The source is only read, and may hold anything. */
    void render (float* out, int numSamples, const float* first, const float* second) noexcept;

private:
    void updateCoefficients() noexcept;

    double sampleRate = 44100.0;
    float senseGain = 0.0f, attackTime = 0.0f, releaseTime = 0.0f;
    float attack = 0.0f, release = 0.0f, level = 0.0f;
};
