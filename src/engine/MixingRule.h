#pragma once

#include <juce_core/juce_core.h>

/** How two gains trade off, in a pan or a dry/wet mix. The decibels are what each side loses in the middle. */
enum class MixingRule : int
{
    linear,
    balanced, // each side stays at full level up to the middle
    sin3dB,
    sin4p5dB,
    sin6dB,
    squareRoot3dB,
    squareRoot4p5dB
};

/** The gain of the side that has this share, 0 to 1. */
inline float gainForShare (MixingRule rule, float share) noexcept
{
    if (rule == MixingRule::balanced)
        return 2.0f * std::min (0.5f, share);

    const auto sine = [share] { return std::sin (share * juce::MathConstants<double>::halfPi); };

    switch (rule)
    {
        case MixingRule::sin3dB: return (float) sine();
        case MixingRule::sin4p5dB: return (float) std::pow (sine(), 1.5);
        case MixingRule::sin6dB: return (float) juce::square (sine());
        case MixingRule::squareRoot3dB: return std::sqrt (share);
        case MixingRule::squareRoot4p5dB: return std::pow (share, 0.75f);
        default: return share;
    }
}
