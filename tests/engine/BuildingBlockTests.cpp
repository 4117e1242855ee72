/*
 * Checks the engine's small parts one at a time, without a processor around them, against the
 * standard library, closed formulas or numbers worked out by hand. Parts that keep state, such as
 * the ramp, the tape head, the crossfade and the clock, are stepped sample by sample, so the order
 * of calls belongs to what is tested.
 */
#include "engine/BetterSmoothedValue.h"
#include "engine/BufferReader.h"
#include "engine/FastMath.h"
#include "engine/HLVBlocks.h"
#include "engine/KneeSaturator.h"
#include "engine/SegmentClock.h"
#include "engine/SettledChange.h"
#include "engine/SharedRandom.h"
#include "engine/SpeedQuantizer.h"
#include "engine/Varispeed.h"

#include <gtest/gtest.h>
#include <numeric>

namespace
{
template <typename Error>
double worstBetween (double from, double to, Error error)
{
    auto worst = 0.0;

    for (int i = 0; i <= 20000; ++i)
        worst = std::max (worst, std::abs (error ((float) (from + (to - from) * i / 20000))));

    return worst;
}
} // namespace

TEST (FastMath, StaysWithinItsBounds)
{
    constexpr auto pi = juce::MathConstants<double>::pi;
    const auto tanhError = [] (float x) { return fastTanh (x).get<0>() - std::tanh ((double) x); };
    // Relative, because the tangent grows to about 31.8 at 0.49 pi. The tested range has to leave
    // out zero, where the ratio would be 0 / 0.
    const auto tanError = [] (float x) { return fastTan (x) / std::tan ((double) x) - 1.0; };
    const auto sinError = [] (float x) { return fastSin (x) - std::sin ((double) x); };
    const auto cosError = [] (float x) { return preciseCos (x).get<3>() - std::cos ((double) x); };

    EXPECT_LT (worstBetween (-4.0, 4.0, tanhError), 1.0e-6);
    EXPECT_LT (worstBetween (-50.0, 50.0, tanhError), 1.0e-5);
    EXPECT_EQ (fastTanh (1.0e-4f).get<0>(), 1.0e-4f);
    EXPECT_LT (worstBetween (1.0e-4, 0.49 * pi, tanError), 1.0e-5);
    EXPECT_LT (worstBetween (-pi / 2, pi / 2, sinError), 1.0e-6);
    EXPECT_LT (worstBetween (0.0, pi, cosError), 3.0e-8);
}

TEST (BetterSmoothedValue, LandsExactlyAndReportsAJumpOnce)
{
    BetterSmoothedValue<float> ramp;
    ramp.reset (44100.0, RampSeconds::level);
    ramp.setCurrentAndTargetValue (5.0f);
    EXPECT_TRUE (ramp.isSmoothing());
    EXPECT_EQ (ramp.getNextValue(), 5.0f);
    EXPECT_FALSE (ramp.isSmoothing());

    auto steps = 0;

    // If an equal target restarted the ramp, the steps left would not run out and this loop would
    // not end.
    for (ramp.setTargetValue (0.1f); ramp.isSmoothing(); ++steps)
    {
        ramp.setTargetValue (0.1f); // the same target does not start again
        ramp.getNextValue();
    }

    EXPECT_EQ (steps, 88);
    EXPECT_EQ (ramp.getCurrentValue(), 0.1f);
}

// A new speed takes a hundredth of a second, counted in whole samples at every rate.
TEST (Varispeed, ReachesANewSpeedInTenMilliseconds)
{
    constexpr int length = 20000;
    std::vector<float> tape (length);
    std::iota (tape.begin(), tape.end(), 0.0f); // so that a read gives the position read

    for (const auto& [rate, steps] :
         { std::pair { 32000.0, 320 }, { 44100.0, 441 }, { 48000.0, 480 }, { 96000.0, 960 } })
    {
        Varispeed head;
        head.prepare (rate);
        head.setLength (length);
        head.reset();
        head.setSpeed (2.0f);

        const auto next = [&]
        {
            const auto position = head.read (tape.data());
            head.write (tape.data(), head.oldestSample (tape.data()));
            return position;
        };

        // Counts the advances between reads, not the reads: at 32000 Hz the 320th advance has to
        // be the first of full length. Reads of 500 and then 502 give 500 - 502 + 2 = 0, which
        // ends the loop; twice the expected count ends it otherwise.
        auto samples = 1;

        for (auto previous = next(); samples < 2 * steps; ++samples)
            if (const auto position = next(); std::abs (std::exchange (previous, position) - position + 2.0f) < 5.0e-4f)
                break;

        EXPECT_EQ (samples, steps) << rate << " Hz";
    }
}

TEST (BufferReader, FollowsACubicAcrossTheSeam)
{
    const auto cubic = [] (double x) { return (float) (x * x * x - 2.0 * x + 1.0); };
    // Slot 5 holds the cubic at 0 and slots 0 to 2 hold it at 1 to 3, so position 5.25 means x =
    // 0.25, with the value 0.515625. A cubic through those four points is exact; a read that
    // touched a 99 would spoil it.
    const std::vector<float> circle { cubic (1), cubic (2), cubic (3), 99.0f, 99.0f, cubic (0) };
    const BufferReader reader { 5.5, 1.0, (int) circle.size() };

    EXPECT_NEAR (reader.readInterpolated (circle.data(), 5.25), cubic (0.25), 1.0e-5f);
    EXPECT_NEAR (reader.readLinear (circle.data()), 0.5f * (cubic (0) + cubic (1)), 1.0e-6f);
    EXPECT_EQ (wrapUpwards (-1.0e15 - 1.0, 4.0), 3.0);
}

TEST (SpeedQuantizer, SnapsToTheModesSteps)
{
    // The nearest step is found by ratio and keeps the sign: 0.75 is only 0.415 octaves below 1
    // and goes to 1, while 1.3 goes up to 2^(7/12) = 1.498307. In octave mode 0.05 becomes 0 and
    // 2.5 passes unchanged.
    const std::tuple<QuantizeMode, float, float> cases[] {
        { QuantizeMode::free, 0.9995f, 1.0f },         { QuantizeMode::free, -0.9995f, -0.9995f },
        { QuantizeMode::semitone, -1.5f, -1.498307f }, { QuantizeMode::semitone, 0.0f, 1.0f },
        { QuantizeMode::fifth, 0.3f, 0.33371f },       { QuantizeMode::fifth, 1.3f, 1.498307f },
        { QuantizeMode::octave, 0.75f, 1.0f },         { QuantizeMode::octave, -1.4f, -1.0f },
        { QuantizeMode::octave, 0.05f, 0.0f },         { QuantizeMode::octave, 2.5f, 2.5f },
    };

    for (const auto& [mode, speed, expected] : cases)
        EXPECT_NEAR (quantizeSpeed (speed, mode), expected, 1.0e-6f) << speed;
}

TEST (SharedRandom, StartsAlikeEveryTime)
{
    SharedRandom random;
    EXPECT_NEAR (random.nextRandomUnit(), 0.0104639f, 1.0e-7f);
    // The product wraps at 32 bits to 4007253161, which read as signed is -287714135, so this
    // second draw is about -0.134.
    EXPECT_FLOAT_EQ (random.nextRandomBipolar(), (float) (int32_t) (1337u * 16807u * 16807u) / 2147483648.0f);
}

TEST (KneeSaturator, BendsBetweenTheLineAndTheCeiling)
{
    // The middle cases fit x - (x - 0.9)^2 / 0.4: 0.95 loses 0.0025 / 0.4 = 0.00625, and 1.0 loses
    // 0.025.
    for (const auto& [in, out] :
         { std::pair { 0.5f, 0.5f }, { -0.95f, -0.94375f }, { 1.0f, 0.975f }, { -3.0f, -1.0f } })
        EXPECT_NEAR (twsp_saturator_adjustableKnee().process (in).get<0>(), out, 1.0e-6f);
}

TEST (HLVPanner, EveryRuleLeavesTheMiddleAlone)
{
    const std::pair<MixingRule, float> hardLeftGains[] {
        { MixingRule::linear, 2.0f },
        { MixingRule::balanced, 1.0f },
        { MixingRule::sin3dB, 1.4142135f },
        { MixingRule::sin4p5dB, 1.6817929f },
        { MixingRule::sin6dB, 2.0f },
        { MixingRule::squareRoot3dB, 1.4142135f },
        { MixingRule::squareRoot4p5dB, 1.6817929f },
    };

    for (const auto& [rule, hardLeft] : hardLeftGains)
    {
        float lefts[] { 1.0f, 1.0f }, rights[] { 1.0f, 1.0f };
        // The second pan lies beyond hard left and has to act as -1 would, with a right gain of
        // exactly 0 and not a negative one.
        const float pans[] { 0.0f, -1.5f };
        HLVPanner (rule).processWithModulation ({ lefts, rights, 2 }, pans);

        EXPECT_FLOAT_EQ (lefts[0], 1.0f);
        EXPECT_FLOAT_EQ (rights[0], 1.0f);
        EXPECT_FLOAT_EQ (lefts[1], hardLeft);
        EXPECT_EQ (rights[1], 0.0f);
    }
}

// A request stands for 25 ms; its crossfade then begins in that sample or in the next, as its owner chooses.
TEST (SettledChange, ACrossfadeBeginsAsItsOwnerChooses)
{
    const auto firstStep = [] (auto change)
    {
        change.prepare (48000.0);
        change.advance(); // what a prepare leaves for one more step
        change.request (2.0f);
        // Starts at 1 so that the call which returns true is counted too: 25 ms at 48000 Hz make
        // 1200 calls, or 1201 when the fade waits for the next sample.
        auto samples = 1;

        while (! change.advance())
            ++samples;

        return std::pair { samples, change.getShare() };
    };

    const auto [later, laterShare] = firstStep (SettledChange<float> { 1.0f });
    const auto [atOnce, atOnceShare] = firstStep (SettledChange<float> { 1.0f, FadeStart::sameSample });

    EXPECT_EQ (later, 1201);
    EXPECT_EQ (atOnce, 1200);
    EXPECT_FLOAT_EQ (laterShare, 1.0f / 1200);
    EXPECT_FLOAT_EQ (atOnceShare, 1.0f / 1200);
}

TEST (SegmentClock, TheFirstBlockOnTheGridStartsASegment)
{
    // Thirty ticks of a 100-sample segment reach phase 0.3, the same as the host's 4.3, so a clock
    // that only compared phases would miss the change to the grid.
    for (const auto freeSamples : { 0, 30 }) // the second ends on the host's phase by chance
    {
        SegmentClock clock;
        clock.runFree (100.0);

        for (int sample = 0; sample < freeSamples; ++sample)
            clock.tick (1.0f);

        clock.follow (4.3, 1.0e-4);
        EXPECT_TRUE (clock.tick (1.0f)) << freeSamples;
    }
}

TEST (SegmentClock, AJumpBackStartsASegmentUnlessItStaysInsideItsNote)
{
    // 3.2 stays inside note 3, while 3.0 is its very start. 1.5 has the same fraction as 3.5, so
    // the whole part has to count as well.
    for (const auto& [landing, isDue] : { std::pair { 3.2, false }, { 3.0, true }, { 2.7, true }, { 1.5, true } })
    {
        SegmentClock clock;
        clock.follow (3.5, 1.0e-4);
        // This tick uses up the start that the first block on the grid brings, so the next answer
        // depends on the jump alone.
        clock.tick (1.0f);
        clock.follow (landing, 1.0e-4);
        EXPECT_EQ (clock.tick (1.0f), isDue) << "from 3.5 to " << landing;
    }
}
