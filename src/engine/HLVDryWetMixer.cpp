/*
 * Holds a copy of the dry block and adds it to the wet one with two ramped gains. pushDrySamples()
 * has to run before mixWetSamples(), which reads the same frames back and writes the blend over
 * the wet block.
 */
#include "engine/HLVDryWetMixer.h"

#include "engine/BetterSmoothedValue.h"

void HLVDryWetMixer::prepare (double sampleRate, int maxBlockSize)
{
    bufferDry.setSize (2, maxBlockSize);
    // Comes before the two resets, which jump to the current targets, so playback starts at the
    // set mix without its latest modulation.
    update();
    dryVolume.reset (sampleRate, RampSeconds::tone);
    wetVolume.reset (sampleRate, RampSeconds::tone);
}

void HLVDryWetMixer::setWetMixProportion (float proportion) noexcept
{
    mix = std::clamp (proportion, 0.0f, 1.0f);
    update();
}

void HLVDryWetMixer::aimAt (float proportion) noexcept
{
    dryVolume.setTargetValue (gainForShare (currentMixingRule, 1.0f - proportion));
    wetVolume.setTargetValue (gainForShare (currentMixingRule, proportion));
}

void HLVDryWetMixer::pushDrySamples (StereoBlock dry) noexcept
{
    // copyFrom() does not grow the buffer, so a block must not exceed the prepared maxBlockSize.
    bufferDry.copyFrom (0, 0, dry.leftChannel, dry.numSamples);
    bufferDry.copyFrom (1, 0, dry.rightChannel, dry.numSamples);
}

void HLVDryWetMixer::mixWetSamples (StereoBlock wet, const float* modulation) noexcept
{
    constexpr auto runLength = 10;

    for (int start = 0; start < wet.numSamples; start += runLength)
    {
        // With 64 frames there are seven runs, the last from 60 to 63, and each takes the
        // modulation value at its start.
        aimAt (std::clamp (mix + modulation[start], 0.0f, 1.0f));
        mixRun (wet, start, std::min (start + runLength, wet.numSamples));
    }
}

void HLVDryWetMixer::mixRun (StereoBlock wet, int start, int end) noexcept
{
    const StereoBlock dry { bufferDry.getWritePointer (0), bufferDry.getWritePointer (1), wet.numSamples };
    auto i = start;

    for (; i < end && (dryVolume.isSmoothing() || wetVolume.isSmoothing()); ++i)
        wet.set (i, wet.get (i) * wetVolume.getNextValue() + dry.get (i) * dryVolume.getNextValue());

    // Once both ramps rest, the gains are constant and vectors can do the remaining frames; if a
    // ramp outlasts the run, none remain.
    const Float4 wetGain = wetVolume.getTargetValue(), dryGain = dryVolume.getTargetValue();
    const auto blend = [=] (Float4 wetSamples, Float4 drySamples)
    { return wetSamples * wetGain + drySamples * dryGain; };

    transformSamples (wet.leftChannel + i, end - i, blend, wet.leftChannel + i, dry.leftChannel + i);
    transformSamples (wet.rightChannel + i, end - i, blend, wet.rightChannel + i, dry.rightChannel + i);
}
