#pragma once

#include "engine/BetterSmoothedValue.h"
#include "engine/BufferReader.h"

/** Plays one segment of the delay buffer with a fade at each end, then falls idle. */
class WindowedReader : public BufferReader
{
public:
    /** The two fades come on top of the length. */
    void start (int startPosition, int length, int newFadeLength) noexcept
    {
        segmentLength = length + 2 * newFadeLength;
        fadeLength = newFadeLength;
        restartAt (startPosition);
    }

    /** Plays a segment as long as the last one, from the end of a buffer of this length. */
    void reset (int newBufferLength) noexcept
    {
        bufferLength = newBufferLength;
        restartAt (bufferLength - 1);
    }

    bool isIdle() const noexcept { return counter == idle; }

    forcedinline float process (const float* samples, float newIncrement) noexcept
    {
        if (isIdle() || counter >= segmentLength)
        {
            counter = idle;
            return 0.0f;
        }

        const auto sample = readInterpolated (samples, position) * gain.getNextValue();
        increment = newIncrement;
        advance();

        if (++counter >= segmentLength - fadeLength)
            gain.setTargetValue (0.0f);

        return sample;
    }

private:
    void restartAt (int startPosition) noexcept
    {
        position = startPosition;
        counter = 0;
        gain.reset (fadeLength);
        gain.setCurrentAndTargetValue (0.0f);
        gain.setTargetValue (1.0f);
    }

    static constexpr int idle = -1;

    int segmentLength = 0, fadeLength = 0, counter = idle;
    BetterSmoothedValue<float> gain;
};
