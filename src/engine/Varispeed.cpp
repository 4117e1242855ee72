/*
 * Turns the settings into lengths in samples for the per-sample calls. A new loop length waits in
 * targetLength until read() or reset() calls applyLength(), which refits the fades and moves the
 * read head. Random segments draw their start from one sequence that all objects share.
 */
#include "engine/Varispeed.h"

#include "engine/SharedRandom.h"

namespace
{
SharedRandom segmentStarts;
}

void Varispeed::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    speed.reset (sampleRate, RampSeconds::speed);
    updateFadeLength();
}

void Varispeed::reset() noexcept
{
    fadeLength = nextFadeLength;
    speed.reset (sampleRate, RampSeconds::speed);
    applyLength();
}

void Varispeed::setLength (int numSamples) noexcept
{
    targetLength = std::max (numSamples, minLength);

    if (targetLength != bufferLength)
        updateFadeLength();
}

void Varispeed::setSpeed (float newSpeed) noexcept
{
    speed.setTargetValue (newSpeed);
    updateFadeLength();
}

void Varispeed::setSmoothing (float amount) noexcept
{
    smoothing = amount;
    updateFadeLength();
    updateRandomFadeLength();
}

void Varispeed::setRandomAmount (float amount) noexcept
{
    randomAmount = amount;
    updateRandomSegmentLength();
}

void Varispeed::applyLength() noexcept
{
    bufferLength = targetLength;
    updateFadeLength();
    updateRandomFadeLength();

    if (bufferLength < randomSegmentLength)
        updateRandomSegmentLength();

    // write() wraps only on reaching bufferLength exactly, so an index beyond a shortened loop
    // would run on.
    if (writeIndex >= bufferLength)
        writeIndex = 0;

    // At speed 1 this gives a delay of one whole loop, as read() comes before write().
    position = writeIndex;
}

void Varispeed::updateRandomFadeLength() noexcept
{
    constexpr auto longestFadeShare = 0.25f; // of the buffer, at a Smoothing of 100 %
    randomFadeLength = juce::roundToInt ((float) bufferLength * longestFadeShare * smoothing);
}

/** From the whole loop at the lowest amount down to a tenth of it. */
void Varispeed::updateRandomSegmentLength() noexcept
{
    randomSegmentLength = juce::roundToIntAccurate (((1.0 - randomAmount) * 0.9 + 0.1) * bufferLength);
    // A counter above the length would make the elapsed count in shapeSegment() negative.
    randomCounter = std::min (randomCounter, randomSegmentLength);
}

void Varispeed::startRandomSegment() noexcept
{
    updateRandomSegmentLength();
    randomCounter = randomSegmentLength;
    // With a loop of 1000 and an amount of 1, the segment is 100 long and starts between 0 and
    // 900.
    position = wrap (juce::roundToInt ((float) (bufferLength - randomSegmentLength) * segmentStarts.nextRandomUnit()));
}
