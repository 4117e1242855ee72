#pragma once

#include "engine/BetterSmoothedValue.h"
#include "engine/BufferReader.h"
#include "engine/FastMath.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** How the playback heads of both Multi-Head lines are set. */
struct HeadSettings
{
    static constexpr size_t maxHeads = 4;

    Float4 headGains { 1.0f, 0.0f, 0.0f, 0.0f };
    size_t numHeads = 1;
    float window = 1.0f; // 1 fades a head over the whole loop, more only near the write position
};

/** A loop's length in samples as its write position wraps, and with it every head's read. */
inline int wholeLoopLength (double loopLength) noexcept { return (int) (loopLength + 0.5); }

/** The playback heads of one Multi-Head line: a quarter of the loop apart, and circling it together at any speed but
    1. Each fades out as it crosses the write position.
*/
class HeadReader
{
public:
    explicit HeadReader (double initialRate) noexcept : rate (initialRate) {}

    void prepare (double sampleRate) noexcept { rate.reset (sampleRate, RampSeconds::glide); }

    void setSpeed (float newSpeed) noexcept
    {
        speed = newSpeed;

        if (std::abs (newSpeed) != 1.0f)
            returnState = State::running;
        else if (returnState == State::running)
            returnState = State::returning;
    }

    /** Lets the heads move at their speed's rate from the next sample on, on a loop of this length. Heads that were
        on their way back to the middle of the loop are there. */
    void settle (double loopLength) noexcept
    {
        if (returnState == State::returning)
        {
            phase = 0.5;
            returnState = State::plain;
        }

        rate.setCurrentAndTargetValue ((speed - 1.0) / loopLength);
    }

    /** How far the first head is behind the write position, as a share of the loop. */
    double getPhase() const noexcept { return phase; }

    /** Reads the loop of the given length from the start of the tape, and nothing beyond it. */
    forcedinline float process (const HeadSettings& settings, const float* tape, int writePosition,
                                double loopLength) noexcept
    {
        std::array<float, HeadSettings::maxHeads> gains;
        (settings.headGains * windows (settings.window)).store (gains.data());

        const auto wholeLength = wholeLoopLength (loopLength);
        const BufferReader loop { .bufferLength = wholeLength };
        auto headPhase = phase;
        Float4 sum;

        for (size_t head = 0; head < settings.numHeads; ++head)
        {
            const auto behind = intoLoop (writePosition - headPhase * loopLength, wholeLength);
            sum = sum + gains[head] * loop.interpolationTerms (tape, behind);
            headPhase = wrapPhase (headPhase + headSpacing);
        }

        rate.setTargetValue (nextDrift() / loopLength);
        phase = wrapPhase (phase - rate.getNextValue());
        return sum.sum();
    }

private:
    enum class State
    {
        plain,
        running,  // at a speed other than 1 or -1
        returning // after that, on the way back to the middle of the loop
    };

    static constexpr double headSpacing = 1.0 / HeadSettings::maxHeads; // a share of the loop, from head to head

    /** A head is less than the unrounded length behind the write position, and that is less than half a sample longer
        than the loop: two turns at most bring it into the loop. */
    static double intoLoop (double position, int wholeLength) noexcept
    {
        if (position < 0.0)
            position += wholeLength;

        if (position < 0.0) [[unlikely]]
            position += wholeLength;

        return position;
    }

    static double wrapPhase (double x) noexcept { return x < 0.0 ? x + 1.0 : x >= 1.0 ? x - 1.0 : x; }

    forcedinline Float4 windows (float steepness) const noexcept
    {
        const auto headPhases = Float4 (0.0f, 1.0f, 2.0f, 3.0f) * (float) headSpacing; // exact: a power of two
        const auto fromSeam = abs ((float) phase + headPhases - 1.0f);
        const auto height = min (steepness * (1.0f - 2.0f * abs (fromSeam - 0.5f)), 1.0f);
        return (fastSin ((height - 0.5f) * juce::MathConstants<float>::pi) + 1.0f) * 0.5f;
    }

    /** The samples per sample that the heads should gain on the write position. */
    double nextDrift() noexcept
    {
        if (returnState != State::returning)
            return speed - 1.0;

        if (std::abs (2.0 * phase - 1.0) >= 0.0001)
            return 2.0 * phase - 2.0;

        returnState = State::plain;
        return -1.0;
    }

    juce::SmoothedValue<double> rate;
    double speed = 1.0, phase = 0.5;
    State returnState = State::plain;
};
