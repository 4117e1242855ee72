#pragma once

#include "engine/BetterSmoothedValue.h"
#include "engine/Frame.h"
#include "engine/MixingRule.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Keeps a block's dry signal and blends it back into the wet one. */
class HLVDryWetMixer
{
public:
    explicit HLVDryWetMixer (MixingRule rule) noexcept : currentMixingRule (rule) { update(); }

    void prepare (double sampleRate, int maxBlockSize);
    void setWetMixProportion (float proportion) noexcept;

    /** Ends the ramps: the mix is at its setting from the next sample on. */
    void settle() noexcept
    {
        jumpToTarget (dryVolume);
        jumpToTarget (wetVolume);
    }

    /** Heads for the mix as it was set, which ends the latest modulation. */
    void update() noexcept { aimAt (mix); }

    void pushDrySamples (StereoBlock dry) noexcept;
    void mixWetSamples (StereoBlock wet) noexcept { mixRun (wet, 0, wet.numSamples); }

    /** Adds every tenth modulation value to the mix. The 50 ms ramps hide the steps. */
    void mixWetSamples (StereoBlock wet, const float* modulation) noexcept;

private:
    void aimAt (float proportion) noexcept;
    void mixRun (StereoBlock wet, int start, int end) noexcept;

    const MixingRule currentMixingRule;
    float mix = 1.0f;
    juce::SmoothedValue<float> dryVolume, wetVolume;
    juce::AudioBuffer<float> bufferDry;
};
