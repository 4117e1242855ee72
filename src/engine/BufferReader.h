#pragma once

#include "engine/Simd.h"

#include <juce_core/juce_core.h>

/** Raises a negative position by whole periods until it no longer is, in bounded time. */
inline double wrapUpwards (double position, double period) noexcept
{
    if (position < 0.0)
        position += period;

    return position >= 0.0 ? position : std::max (0.0, position - period * std::floor (position / period));
}

/** A read position in the first bufferLength samples of a channel, taken as a circle. No read leaves that circle. */
struct BufferReader
{
    double position = 99.0;
    double increment = 1.0;
    int bufferLength = 100; // at least minLength

    static constexpr int minLength = 4;

    /** The four terms whose sum is readInterpolated(). Many reads can be added up before one sum is taken. */
    forcedinline Float4 interpolationTerms (const float* samples, double x) const noexcept
    {
        const auto index = (int) x;
        return interpolationTerms (samples, index, (float) (x - index));
    }

    forcedinline Float4 interpolationTerms (const float* samples, int index, Float4 t) const noexcept
    {
        const auto weights = (t - Float4 (1.0f, 0.0f, 0.0f, 0.0f)) * (t - Float4 (2.0f, 2.0f, 1.0f, 1.0f))
                             * ((t - Float4 (3.0f, 3.0f, 3.0f, 2.0f)) * Float4 (-1.0f / 6, 0.5f, -0.5f, 1.0f / 6));

        if ((unsigned) index < (unsigned) (bufferLength - 3)) [[likely]]
            return weights * Float4::load (samples + index);

        return weights * fourAcrossTheSeam (samples, index);
    }

    /** The Lagrange curve through the sample at or before x and the three after it. */
    forcedinline float readInterpolated (const float* samples, double x) const noexcept
    {
        return interpolationTerms (samples, x).sum();
    }

    /** Mixes the reads at the position and at an offset from it. */
    float readTwoAndSum (const float* samples, int offset, float gainAtPosition, float gainAtOffset) const noexcept
    {
        const auto other = wrapUpwards (position + offset, bufferLength);
        return (gainAtPosition * interpolationTerms (samples, position)
                + gainAtOffset * interpolationTerms (samples, other))
            .sum();
    }

    /** The straight line between the two samples around the position. */
    forcedinline float readLinear (const float* samples) const noexcept
    {
        const auto index = (int) position;
        const auto between = [t = (float) (position - index)] (float a, float b) { return a + (b - a) * t; };

        if (index < bufferLength - 1) [[likely]]
            return between (samples[index], samples[index + 1]);

        return between (samples[wrap (index)], samples[wrap (index + 1)]);
    }

    /** For increments no larger than the circle. */
    void advance() noexcept
    {
        position += increment;

        if (position < 0.0)
            position += bufferLength;
        else if (position >= bufferLength)
            position -= bufferLength;
    }

    int wrap (int index) const noexcept { return juce::negativeAwareModulo (index, bufferLength); }

private:
    Float4 fourAcrossTheSeam (const float* samples, int index) const noexcept;
};
