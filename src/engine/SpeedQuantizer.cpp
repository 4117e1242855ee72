/*
 * Snaps the magnitude of a speed and then restores its sign, so reverse playback uses the same
 * steps as forward. Fifths and octaves come from ascending tables, semitones from a rounded
 * logarithm.
 */
#include "engine/SpeedQuantizer.h"

#include "parameters/ValueRanges.h"

#include <juce_core/juce_core.h>

#include <span>

namespace
{
constexpr float fifths[] { 0.0f, 0.125f, 0.16685501f, 0.25f, 0.33370998f, 0.5f, 0.66741997f, 1.0f, 1.498307f, 2.0f };
constexpr float octaves[] { 0.0f, 0.125f, 0.25f, 0.5f, 1.0f, 2.0f };

/** A tie goes to the upper step, and a ratio above the last step stays as it is. */
float nearestStep (std::span<const float> steps, float ratio) noexcept
{
    // Starts at 1 so that a lower neighbour exists. Octaves at 0.7: 1 is 0.3 away, 0.5 only 0.2,
    // so 0.5 wins.
    for (size_t i = 1; i < steps.size(); ++i)
        if (ratio <= steps[i])
            return steps[i] - ratio <= ratio - steps[i - 1] ? steps[i] : steps[i - 1];

    return ratio;
}

float nearestSemitone (float ratio) noexcept
{
    // The logarithm of 0 is infinite and cannot be rounded to a semitone.
    if (ratio == 0.0f)
        return 1.0f;

    return (float) std::exp2 (juce::roundToIntAccurate (12.0f * std::log2 (ratio)) / 12.0);
}
} // namespace

QuantizeMode quantizeModeFor (float normalisedValue) noexcept
{
    return (QuantizeMode) juce::roundToInt (QuantizeRange.convertFrom0to1 (normalisedValue));
}

float quantizeSpeed (float speed, QuantizeMode mode) noexcept
{
    // Covers the positive side only: -1.0005 goes on to the mode.
    if (std::abs (speed - 1.0) < 0.001)
        return 1.0f;

    switch (mode)
    {
        case QuantizeMode::semitone: return std::copysign (nearestSemitone (std::abs (speed)), speed);
        case QuantizeMode::fifth: return std::copysign (nearestStep (fifths, std::abs (speed)), speed);
        case QuantizeMode::octave: return std::copysign (nearestStep (octaves, std::abs (speed)), speed);
        case QuantizeMode::free: break;
    }

    return speed;
}
