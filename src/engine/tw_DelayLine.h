#pragma once

#include "engine/Frame.h"

#include <array>

namespace tw
{
/** A short stereo delay line with linear interpolation and a delay of its own for each channel. */
class DelayLine
{
public:
    static constexpr float minDelay = 1.0f, maxDelay = 7680.0f;

    void reset() noexcept { ring.fill (0.0f); }

    /** What was pushed so many frames ago. Call before this frame's pushSample(). */
    Frame popSample (Frame delay) const noexcept
    {
        const WholeAndFraction back (clamp (delay, minDelay, maxDelay));

        // Each load starts at its own channel's newer sample, and finds the older one two lanes further on.
        const auto lefts = Float4::load (&ring[2 * ((writePos + back.first) & mask)]);
        const auto rights = Float4::load (&ring[2 * ((writePos + back.second) & mask) + 1]);
        const auto newer = Float4::interleaveLower (lefts, rights), older = Float4::interleaveUpper (lefts, rights);

        return newer + back.fraction * (older - newer);
    }

    void pushSample (Frame frame) noexcept
    {
        frame.storeLowerHalf (&ring[2 * writePos]);

        if (writePos == 0) [[unlikely]]
            frame.storeLowerHalf (&ring[2 * numFrames]);

        writePos = (writePos - 1) & mask;
    }

private:
    static constexpr size_t numFrames = 8192, mask = numFrames - 1;

    // Interleaved, and written backwards. The first frame is repeated behind the last, so that no load has to wrap.
    // The rest of the padding keeps the lines of an array from competing for the same cache sets.
    std::array<float, 2 * numFrames + 64> ring {};
    size_t writePos = 0;
};
} // namespace tw
