/*
 * Rectifies and sums its source into the output, then smooths that in place with separate attack
 * and release coefficients. The level carries over from block to block until reset().
 */
#include "core/EnvelopeFollower.h"

#include "core/SafeInput.h"

#include <juce_core/juce_core.h>

void EnvelopeFollower::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    updateCoefficients();
    reset();
}

void EnvelopeFollower::setAttackTime (float milliseconds) noexcept
{
    attackTime = milliseconds;
    updateCoefficients();
}

void EnvelopeFollower::setReleaseTime (float milliseconds) noexcept
{
    releaseTime = milliseconds;
    updateCoefficients();
}

void EnvelopeFollower::updateCoefficients() noexcept
{
    // The share of the distance to the input that is left after one sample. At 44100 Hz, 10 ms
    // gives about 0.986; under 0.001 ms it is 0, which follows at once.
    const auto coefficientFor = [exponent = -juce::MathConstants<double>::twoPi * 1000.0 / sampleRate] (float time)
    { return time < 0.001f ? 0.0f : (float) std::exp (exponent / time); };

    attack = coefficientFor (attackTime);
    release = coefficientFor (releaseTime);
}

// Needs at least one sample, because the last one is read back as the level.
void EnvelopeFollower::render (float* out, int numSamples, const float* first, const float* second) noexcept
{
    const auto rectify = [gain = Float4 (senseGain)] (auto... channels)
    { return (abs (safeInput (channels)) + ...) * gain; };

    if (second != nullptr)
        transformSamples (out, numSamples, rectify, first, second);
    else
        transformSamples (out, numSamples, rectify, first);

    // With both at 0 the loop would return its input unchanged.
    if (attack != 0.0f || release != 0.0f)
    {
        const Float4 rising = attack, falling = release;
        Float4 y = level;

        for (int i = 0; i < numSamples; ++i) // without a branch, which noise would make unpredictable
        {
            const Float4 x = out[i];
            y = x + selectIfLess (y, x, rising, falling) * (y - x);
            out[i] = y.get<0>();
        }
    }

    level = out[numSamples - 1];
}
