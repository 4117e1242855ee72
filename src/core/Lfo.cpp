/*
 * Writes a block of phases into the output, then shapes them in place into the wave. The phases
 * come from a running counter or, when synced, straight from the song position.
 */
#include "core/Lfo.h"

#include "engine/FastMath.h"
#include "parameters/TempoSyncedParameters.h"

void Lfo::prepare (double newSampleRate) noexcept
{
    sampleRate = (float) newSampleRate;
    phase = 0.0f;
}

void Lfo::setRate (float normalisedValue, bool shouldBeSynced) noexcept
{
    synced = shouldBeSynced;
    (synced ? beatMultiplier : rate) = tw::SyncedFrequencyParameter::getDSPValue (normalisedValue, synced);
}

// Kept off 0 and 1, since wave() divides by both skew and 1 - skew.
void Lfo::setSkew (float newSkew) noexcept { skew = std::clamp (newSkew, 0.001f, 0.999f); }

void Lfo::runFree (float* phases, int numSamples) noexcept
{
    const auto increment = rate / sampleRate;
    auto p = phase;

    for (int i = 0; i < numSamples; ++i)
    {
        p += increment;

        if (p > 1.0f) [[unlikely]]
            p -= 1.0f;

        phases[i] = p;
    }

    phase = p;
}

void Lfo::followSong (float* phases, int numSamples, double ppqPosition, double beatsPerSample) const noexcept
{
    const auto increment = beatMultiplier * beatsPerSample;
    auto p = beatMultiplier * ppqPosition;
    // At half a cycle per beat, position -1 gives -0.5, which becomes phase 0.5.
    p -= std::floor (p); // also during a count-in, where the position is negative

    for (int i = 0; i < numSamples; ++i)
    {
        if (p >= 1.0) [[unlikely]]
            p -= (int) p;

        phases[i] = (float) p;
        p += increment;
    }
}

forcedinline Float4 Lfo::wave (Float4 phases) const noexcept
{
    // Climbs from 0 to 1 at the skew point, then falls back to 0. With a skew of 0.25, phase 0.625
    // gives 0.375 / 0.75 = 0.5.
    const auto height =
        selectIfLess (phases, skew, phases, 1.0f - phases) / selectIfLess (phases, skew, skew, 1.0f - skew);
    const auto triangle = 2.0f * height - 1.0f;
    const auto blend = 2.0f * shape;

    // Both branches give the pure triangle at a shape of 0.5, so the wave does not jump there.
    if (shape < 0.5f)
        return (blend * triangle - (1.0f - blend) * preciseCos (juce::MathConstants<float>::pi * height)) * level;

    const auto square = selectIfLess (skew, phases, 1.0f, -1.0f);
    return ((2.0f - blend) * triangle + (blend - 1.0f) * square) * level;
}

void Lfo::render (float* out, int numSamples, double ppqPosition, double beatsPerSample, bool isHeard) noexcept
{
    if (synced)
        followSong (out, numSamples, ppqPosition, beatsPerSample);
    else
        runFree (out, numSamples);

    if (isHeard)
        return transformSamples (
            out, numSamples, [this] (Float4 phases) { return wave (phases); }, out);

    // Both ends are read before either is written, so a block of one sample is not shaped twice.
    // The samples between them stay bare phases.
    const auto ends = wave ({ out[0], out[numSamples - 1] });
    out[0] = ends.get<0>();
    out[numSamples - 1] = ends.get<1>();
}
