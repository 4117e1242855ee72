/*
 * Converts between plain values and proportions from 0 to 1, and defines the ranges that the
 * parameters share. The interval takes no part in either conversion; it is there for code that
 * builds a snapping range from these fields. A skew below 1 gives the low end more of the travel.
 */
#pragma once

#include <algorithm>
#include <cmath>

/** A parameter's range as a compile-time constant, with the arithmetic of juce::NormalisableRange. */
struct ValueRange
{
    float start, end;
    float interval = 0.0f;
    float skew = 1.0f;

    /** Does not snap to the interval, so modulation moves smoothly. */
    float convertFrom0to1 (float proportion) const noexcept
    {
        proportion = std::clamp (proportion, 0.0f, 1.0f);

        /* Zero is left out because its logarithm is infinite. For the low cut, with skew 0.5, a
           proportion of 0.5 becomes 0.25, and so 20 + 1480 * 0.25 = 390 Hz. */
        if (skew != 1.0f && proportion > 0.0f)
            proportion = std::exp (std::log (proportion) / skew);

        return start + (end - start) * proportion;
    }

    /** The inverse of convertFrom0to1, for a value clamped to the range. */
    float convertTo0to1 (float value) const noexcept
    {
        /* Start and end must differ, or this divides by zero. 390 Hz gives 370 / 1480 = 0.25, and
           the skew restores 0.5. */
        const auto proportion = std::clamp ((value - start) / (end - start), 0.0f, 1.0f);
        return skew != 1.0f ? std::pow (proportion, skew) : proportion;
    }
};

constexpr ValueRange FreeTimeRange { 0.001f, 2.0f };
constexpr ValueRange FreeLfoRateRange { 0.01f, 14.0f, 0.0f, 0.375f };
constexpr ValueRange LowCutFilterRange { 20.0f, 1500.0f, 1.0f, 0.5f };
constexpr ValueRange HighCutFilterRange { 1000.0f, 18000.0f, 1.0f, 0.35f };
constexpr ValueRange ToneFilterLowRange { 20.0f, 2000.0f, 0.0f, 0.5f };
constexpr ValueRange ToneFilterHighRange { 500.0f, 18000.0f, 0.0f, 0.35f };
constexpr ValueRange QuantizeRange { 0.0f, 3.0f, 1.0f };
constexpr ValueRange Algo01_TimeSpreadRange { -100.0f, 100.0f, 1.0f };
constexpr ValueRange Algo02_SmoothingRange { 10.0f, 100.0f };
constexpr ValueRange Algo03_SpeedRange { -2.0f, 2.0f, 0.01f };
constexpr ValueRange Algo04_TimeSpreadRange { -100.0f, 100.0f, 1.0f };
constexpr ValueRange Algo04_TapCountRange { 1.0f, 16.0f, 1.0f };
constexpr ValueRange Algo05_SpeedRange { -2.0f, 2.0f, 0.01f };
constexpr ValueRange Algo06_GrainSizeRange { 0.005f, 1.0f, 0.0f, 0.75f };
constexpr ValueRange Algo06_GrainPitchRange { -36.0f, 12.0f };
constexpr ValueRange Algo06_GrainSprayRange { 0.0f, 500.0f, 0.0f, 0.55f };
constexpr ValueRange Diffuser_ModRateRange { 0.01f, 5.0f };
