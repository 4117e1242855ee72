#pragma once

#include "engine/Simd.h"

/** One sample of both channels, which travel together: left in lane 0, right in lane 1.
    The upper half is spare, and carries a second signal where two paths need the same treatment.
*/
using Frame = Float4;

inline float left (Frame frame) noexcept { return frame.get<0>(); }
inline float right (Frame frame) noexcept { return frame.get<1>(); }

/** From a at amount 0 to b at amount 1, both exactly. */
template <typename Value, typename Amount>
Value crossfade (Value a, Value b, Amount amount) noexcept
{
    return a * (1.0f - amount) + b * amount;
}

/** Hands each channel the other's signal. The left channel comes first within a frame, so it gets the right one's
    previous sample, and the right one gets the left one's present sample.
*/
class ChannelSwap
{
public:
    Frame process (Frame frame) noexcept
    {
        const Frame swapped { previousRight, left (frame) };
        previousRight = right (frame);
        return swapped;
    }

    void reset() noexcept { previousRight = 0.0f; }

private:
    float previousRight = 0.0f;
};

/** A run of frames in somebody else's two channels. */
struct StereoBlock
{
    float* leftChannel;
    float* rightChannel;
    int numSamples;

    Frame get (int index) const noexcept { return { leftChannel[index], rightChannel[index] }; }

    void set (int index, Frame frame) const noexcept
    {
        leftChannel[index] = left (frame);
        rightChannel[index] = right (frame);
    }
};
