#pragma once

#include "engine/BetterSmoothedValue.h"
#include "engine/Frame.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Turns Regen, Regen Balance and their modulation into the ramped feedback gains that all algorithms use. */
struct HLVRegen
{
    float amount = 0.0f, amountModulation = 0.0f;   // 0 to 1
    float balance = 0.0f, balanceModulation = 0.0f; // -1 to 1
    float compensation = 1.0f;                      // undoes the gain that the algorithm has in its feedback path

    /** Call after changing any of the above. */
    void update() noexcept
    {
        const auto loss = std::clamp (1.0f - (amount + amountModulation), 0.0f, 1.0f);
        const auto gain = (1.0f - loss * loss) * compensation;
        const auto lean = std::clamp (balance + balanceModulation, -1.0f, 1.0f);

        leftGain.setTargetValue ((1.0f - std::max (lean, 0.0f)) * gain);
        rightGain.setTargetValue ((1.0f + std::min (lean, 0.0f)) * gain);
    }

    void prepare (double sampleRate) noexcept
    {
        leftGain.reset (sampleRate, RampSeconds::level);
        rightGain.reset (sampleRate, RampSeconds::level);
    }

    /** Jumps to the targets. */
    void reset() noexcept
    {
        jumpToTarget (leftGain);
        jumpToTarget (rightGain);
    }

    Frame getNextGains() noexcept { return { leftGain.getNextValue(), rightGain.getNextValue() }; }
    Frame getTargetGains() const noexcept { return { leftGain.getTargetValue(), rightGain.getTargetValue() }; }

private:
    juce::SmoothedValue<float> leftGain, rightGain;
};
