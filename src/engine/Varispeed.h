#pragma once

#include "engine/BetterSmoothedValue.h"
#include "engine/BufferReader.h"
#include "engine/FastMath.h"

/** A loop of tape, written at normal speed and read at another. Where the read head meets the write head it
    crossfades to a place further on and jumps there. It can also jump at random, in faded segments.

    For each sample, call read(), write() and shapeSegment(), in that order.
*/
class Varispeed : private BufferReader
{
public:
    Varispeed() noexcept { speed.setCurrentAndTargetValue (1.0f); }

    void prepare (double newSampleRate) noexcept;

    /** Starts again as a plain delay of one loop. */
    void reset() noexcept;

    /** Ends the speed's ramp: the read head moves at the set speed from the next sample on. */
    void settle() noexcept { jumpToTarget (speed); }

    /** Takes effect at the next sample. */
    void setLength (int numSamples) noexcept;

    void setSpeed (float) noexcept;
    void setSmoothing (float amount) noexcept;
    void setRandomAmount (float amount) noexcept;

    forcedinline float read (const float* tape) noexcept
    {
        if (speed.isSmoothing())
        {
            increment = speed.getNextValue();
            updateFadeLength();
        }

        const auto farAway = 4.0 * bufferLength;

        if (targetLength != bufferLength) [[unlikely]]
            applyLength();

        const auto distance = increment == 1.0 || increment == 0.0 ? farAway : distanceToWriteHead();
        const auto lead = writeIndex - position, nextLead = (writeIndex + 1) - (position + increment);
        const auto sample =
            fadeLength > 0 && distance <= fadeLength ? readAcrossSplice (tape, distance) : readClear (tape);

        if (std::signbit (lead) != std::signbit (nextLead))
            crossed = ! crossed;

        advance();
        return sample;
    }

    /** The sample that write() is about to replace: the one from a loop ago. */
    float oldestSample (const float* tape) const noexcept { return tape[writeIndex]; }

    void write (float* tape, float sample) noexcept
    {
        tape[writeIndex] = sample;

        if (++writeIndex == bufferLength)
            writeIndex = 0;
    }

    /** Moves the random segments on, and returns their gain for this sample. */
    forcedinline float shapeSegment() noexcept
    {
        auto gain = 1.0f;

        if (randomCounter > 0)
        {
            const auto elapsed = randomSegmentLength - randomCounter;

            if (randomCounter < randomFadeLength || elapsed < randomFadeLength)
                gain = (float) (randomCounter < randomFadeLength ? randomCounter : elapsed) / (float) randomFadeLength;

            if (--randomCounter > 0)
                return gain;

            position = writeIndex;
        }

        if (randomAmount > 0.0f)
            startRandomSegment();

        return gain;
    }

private:
    /** In the direction in which the gap closes. */
    double distanceToWriteHead() const noexcept
    {
        const auto distance = increment > 1.0 ? writeIndex - position : position - writeIndex;
        return distance < 0.0 ? distance + bufferLength : distance;
    }

    int spliceOffset() const noexcept { return increment > 1.0 ? fadeLength : -fadeLength; }

    forcedinline float readAcrossSplice (const float* tape, double distance) const noexcept
    {
        const auto tilt = fastSin (((float) (distance / fadeLength) - 0.5f) * juce::MathConstants<float>::pi) * 0.5f;
        return readTwoAndSum (tape, spliceOffset(), 0.5f + tilt, 0.5f - tilt);
    }

    forcedinline float readClear (const float* tape) noexcept
    {
        if (std::exchange (crossed, false))
            position = wrap (juce::roundToInt (position) + spliceOffset());

        fadeLength = nextFadeLength;
        return readLinear (tape);
    }

    /** The further the speed is from 1, the longer the splice, up to just under half the loop. */
    void updateFadeLength() noexcept
    {
        const auto wanted = juce::roundToInt (std::abs (1.0 - speed.getCurrentValue()) * smoothing * sampleRate);
        nextFadeLength = std::min (bufferLength / 2 - 1, wanted);
    }

    void applyLength() noexcept;
    void updateRandomFadeLength() noexcept;
    void updateRandomSegmentLength() noexcept;
    void startRandomSegment() noexcept;

    BetterSmoothedValue<float> speed;
    double sampleRate = 48000.0;
    float smoothing = 0.0f, randomAmount = 0.0f;
    int targetLength = bufferLength, writeIndex = 0;
    int fadeLength = 0, nextFadeLength = 0; // the next one takes over outside a splice
    int randomSegmentLength = bufferLength, randomCounter = 0, randomFadeLength = 0;
    bool crossed = false; // the heads have passed each other, and the jump is still to come
};
