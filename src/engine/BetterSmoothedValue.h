#pragma once

#include <cmath>

/** A linear ramp like juce::SmoothedValue, except that a jump leaves it smoothing for one more step. Code that only
    refreshes a costly setting while the ramp moves therefore also sees values that were set without a ramp.
*/
template <typename FloatType>
class BetterSmoothedValue
{
public:
    /** Sets the length of future ramps and jumps to the target. */
    void reset (int numSteps) noexcept
    {
        stepsToTarget = numSteps;
        setCurrentAndTargetValue (target);
    }

    void reset (double sampleRate, double rampLengthInSeconds) noexcept
    {
        reset ((int) std::floor (rampLengthInSeconds * sampleRate));
    }

    void setCurrentAndTargetValue (FloatType newValue) noexcept
    {
        currentValue = target = newValue;
        countdown = 1;
    }

    /** A new target starts a ramp of the full length from the value reached so far. */
    void setTargetValue (FloatType newValue) noexcept
    {
        if (newValue == target)
            return;

        if (stepsToTarget <= 0)
            return setCurrentAndTargetValue (newValue);

        target = newValue;
        countdown = stepsToTarget;
        step = (target - currentValue) / (FloatType) countdown;
    }

    FloatType getNextValue() noexcept
    {
        if (isSmoothing())
            currentValue = --countdown > 0 ? currentValue + step : target;

        return currentValue;
    }

    bool isSmoothing() const noexcept { return countdown > 0; }
    FloatType getCurrentValue() const noexcept { return currentValue; }
    FloatType getTargetValue() const noexcept { return target; }

private:
    FloatType currentValue = 0, target = 0, step = 0;
    int countdown = 1, stepsToTarget = 0;
};

/** Ends a ramp where it was heading, for this type and juce::SmoothedValue alike. */
template <typename Ramp>
void jumpToTarget (Ramp& ramp) noexcept
{
    ramp.setCurrentAndTargetValue (ramp.getTargetValue());
}

/** Ramp lengths. Most are floats on purpose: the step counts depend on how these round. */
namespace RampSeconds
{
constexpr float level = 0.002f;
constexpr double speed = 0.01; // a whole 480 steps at 48 kHz, where 0.01f would give 479
constexpr float crossfade = 0.025f;
constexpr float tone = 0.05f;
constexpr float glide = 0.5f;
} // namespace RampSeconds
