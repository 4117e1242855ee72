#pragma once

#include <cmath>

/** Tells one Reverse line when to start a segment: once per delay period, or once per note of the host's grid. */
class SegmentClock
{
public:
    /** At the start of a block, for a free line. */
    void runFree (double delayInSamples) noexcept
    {
        increment = 1.0 / delayInSamples;
        previousPosition = HUGE_VAL; // the count has left the host's grid
    }

    /** At the start of a block, for a synced line. A boundary that the clock has passed already, between blocks or
        ahead of the host, does not count again.
    */
    void follow (double positionInNotes, double notesPerSample) noexcept
    {
        const auto position = positionInNotes + roundingMargin;
        increment = notesPerSample;

        if (previousPosition == HUGE_VAL) // the first block on the grid starts a segment, wherever it lands
            lastSegmentIndex = std::floor (position) - 1.0;
        else if (position < previousPosition)
            jumpBackTo (position);

        previousPosition = position;
        segmentPhase = position - lastSegmentIndex;
    }

    /** Call once per sample. True when a segment is due. */
    bool tick (float speed) noexcept
    {
        const auto isDue = segmentPhase >= 1.0;

        if (isDue)
        {
            const auto elapsed = std::floor (segmentPhase);
            lastSegmentIndex += elapsed;
            segmentPhase -= elapsed;
        }

        segmentPhase += speed * increment;
        return isDue;
    }

private:
    /** A jump back into another note starts a segment there, and so does one that lands on a boundary, as a host
        loop of whole notes does; a step back inside the same note does not.
    */
    void jumpBackTo (double position) noexcept
    {
        const auto note = std::floor (position);
        const auto landsOnBoundary = position - note < increment; // within a sample
        lastSegmentIndex = note == lastSegmentIndex && ! landsOnBoundary ? note : note - 1.0;
    }

    static constexpr double roundingMargin = 1.0e-9; // puts a boundary on the same sample at every block size

    double segmentPhase = 0.0; // in periods since the boundary numbered lastSegmentIndex
    double lastSegmentIndex = -1.0, increment = 0.0, previousPosition = HUGE_VAL;
};
