/*
 * Applies gain and panning to a stereo block in place, with ramps in place of sudden steps. The
 * plain process methods follow the target last set by updateDSP, while the modulated ones set a
 * new target for every sample. The ramp lengths come from prepare, and reset then jumps to the
 * targets.
 */
#include "engine/HLVBlocks.h"

#include "engine/BetterSmoothedValue.h"

namespace
{
float audibleGain (float gain) noexcept
{
    constexpr auto silence = 1.0e-5f; // -100 dB
    // The upper limit also holds for modulation, which can therefore never raise the level above
    // unity.
    return gain > silence ? std::min (gain, 1.0f) : 0.0f;
}

void applyRamp (juce::SmoothedValue<float>& ramp, float* samples, int numSamples) noexcept
{
    // A ramp resting at exactly 1 would change nothing and is skipped; any other resting value
    // still has to be multiplied in.
    if (ramp.isSmoothing() || ramp.getTargetValue() != 1.0f)
        ramp.applyGain (samples, numSamples);
}
} // namespace

//==============================================================================
void HLVGain::prepare (double sampleRate) noexcept { gain.reset (sampleRate, RampSeconds::level); }
void HLVGain::reset() noexcept { gain.setCurrentAndTargetValue (audibleGain (parameter)); }
void HLVGain::updateDSP() noexcept { gain.setTargetValue (audibleGain (parameter)); }

void HLVGain::process (StereoBlock block) noexcept
{
    // applyGain moves its ramp on, so the left channel uses a copy: both channels get the same
    // gains and the member advances by one block, not two.
    auto sameRamp = gain;
    applyRamp (sameRamp, block.leftChannel, block.numSamples);
    applyRamp (gain, block.rightChannel, block.numSamples);
}

void HLVGain::processWithModulation (StereoBlock block, const float* modulation) noexcept
{
    auto ramp = gain; // a local copy can stay in registers

    for (int i = 0; i < block.numSamples; ++i)
    {
        ramp.setTargetValue (audibleGain (parameter + modulation[i]));
        block.set (i, block.get (i) * ramp.getNextValue());
    }

    gain = ramp;
}

//==============================================================================
HLVPanner::HLVPanner (MixingRule ruleToUse) noexcept : rule (ruleToUse), boost (1.0f / gainForShare (rule, 0.5f)) {}

void HLVPanner::prepare (double sampleRate) noexcept
{
    leftVolume.reset (sampleRate, RampSeconds::level);
    rightVolume.reset (sampleRate, RampSeconds::level);
}

void HLVPanner::reset() noexcept
{
    // The targets must be set first, or finishRamps would jump to the old ones.
    updateDSP();
    finishRamps();
}

void HLVPanner::finishRamps() noexcept
{
    jumpToTarget (leftVolume);
    jumpToTarget (rightVolume);
}

forcedinline void HLVPanner::aimAt (float newPan) noexcept
{
    pan = std::clamp (newPan, -1.0f, 1.0f);

    // A pan of 0.5 gives the right side a share of 0.75 and the left 0.25. At the centre boost
    // cancels the rule's gain, which leaves both sides at 1.
    const auto rightShare = (pan + 1.0f) * 0.5f;
    leftVolume.setTargetValue (gainForShare (rule, 1.0f - rightShare) * boost);
    rightVolume.setTargetValue (gainForShare (rule, rightShare) * boost);
}

void HLVPanner::updateDSP() noexcept { aimAt (parameter); }

void HLVPanner::process (StereoBlock block) noexcept
{
    applyRamp (leftVolume, block.leftChannel, block.numSamples);
    applyRamp (rightVolume, block.rightChannel, block.numSamples);
}

void HLVPanner::processWithModulation (StereoBlock block, const float* modulation) noexcept
{
    follow (block, parameter, modulation);
}

void HLVPanner::follow (StereoBlock block, float centre, const float* offsets) noexcept
{
    for (int i = 0; i < block.numSamples; ++i)
    {
        // aimAt limits the sum, so a centre of 0.8 with an offset of 0.5 stops at 1.
        aimAt (centre + offsets[i]);
        block.leftChannel[i] *= leftVolume.getNextValue();
        block.rightChannel[i] *= rightVolume.getNextValue();
    }
}
