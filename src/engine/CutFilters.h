#pragma once

#include "engine/BetterSmoothedValue.h"
#include "engine/FastMath.h"
#include "parameters/ValueRanges.h"

#include <juce_core/juce_core.h>

/** A Butterworth state-variable filter with a gliding cutoff, for four signals at once. */
class GlidingFilter
{
public:
    struct Outputs
    {
        Float4 highPass, lowPass;
    };

    void prepare (double sampleRate) noexcept
    {
        radiansPerHertz = (float) (juce::MathConstants<double>::pi / sampleRate);
        cutoff.reset (sampleRate, RampSeconds::tone);
    }

    void reset() noexcept { s1 = s2 = 0.0f; }

    /** Ends the cutoff's glide; the coefficients follow at the next sample. */
    void settle() noexcept { jumpToTarget (cutoff); }

    void setCutoff (float hertz) noexcept { cutoff.setTargetValue (hertz); }

    forcedinline Outputs process (Float4 input) noexcept
    {
        if (cutoff.isSmoothing())
            updateCoefficients (cutoff.getNextValue());

        const auto highPass = h * (input - (s1 * gPlusR2 + s2));
        const auto lowPassStep = highPass * (g * g) + s1 * g;
        const auto lowPass = lowPassStep + s2;
        s1 = s1 + highPass * (g + g);
        s2 = lowPassStep + lowPass;
        return { highPass, lowPass };
    }

private:
    void updateCoefficients (float hertz) noexcept
    {
        constexpr auto justBelowNyquist = 0.49f * juce::MathConstants<float>::pi; // beyond it the filter is unstable
        constexpr auto r2 = juce::MathConstants<float>::sqrt2;

        g = fastTan (std::min (hertz * radiansPerHertz, justBelowNyquist));
        gPlusR2 = g + r2;
        h = 1.0f / (1.0f + g * gPlusR2);
    }

    Float4 g, gPlusR2, h, s1, s2;
    BetterSmoothedValue<float> cutoff;
    float radiansPerHertz = 0.0f;
};

/** An algorithm's high cut and low cut, in that order. Call process() exactly once per frame. */
class CutFilters
{
public:
    void prepare (double sampleRate) noexcept
    {
        highCutFilter.prepare (sampleRate);
        lowCutFilter.prepare (sampleRate);
    }

    void reset() noexcept
    {
        highCutFilter.reset();
        lowCutFilter.reset();
    }

    void settle() noexcept
    {
        highCutFilter.settle();
        lowCutFilter.settle();
    }

    /** These two take a parameter's normalised value. */
    void setLowCut (float value) noexcept { lowCutFilter.setCutoff (LowCutFilterRange.convertFrom0to1 (value)); }
    void setHighCut (float value) noexcept { highCutFilter.setCutoff (HighCutFilterRange.convertFrom0to1 (value)); }

    void setCutoffs (float lowCutHertz, float highCutHertz) noexcept
    {
        lowCutFilter.setCutoff (lowCutHertz);
        highCutFilter.setCutoff (highCutHertz);
    }

    forcedinline Float4 process (Float4 input) noexcept
    {
        return lowCutFilter.process (highCutFilter.process (input).lowPass).highPass;
    }

private:
    GlidingFilter highCutFilter, lowCutFilter;
};

/** One control for both cut filters: open in the middle, darker below it, thinner above it. */
struct HLVColorFilter
{
    void setParameterNormalized (float color) const noexcept
    {
        const auto isThin = color >= 0.5f;
        filters.setCutoffs (isThin ? ToneFilterLowRange.convertFrom0to1 (2.0f * (color - 0.5f))
                                   : ToneFilterLowRange.start,
                            isThin ? ToneFilterHighRange.end : ToneFilterHighRange.convertFrom0to1 (2.0f * color));
    }

    CutFilters& filters;
};
