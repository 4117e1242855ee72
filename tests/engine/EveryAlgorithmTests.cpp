/*
 * Puts every algorithm through the same tests, with a fresh fixture and rig for each pairing. A
 * rig plays on from one render to the next, so a test reads as a timeline: what sounds in a
 * stretch of silence is the echo of what went in before. Tests that compare renderings feed equal
 * noise to separate rigs, so they need Audio::noise to repeat itself exactly. One test also
 * switches the global sampleLoopsUseAvx2, which outlives its rigs.
 */
#include "engine/Simd.h"
#include "support/PlainEcho.h"

#include <gtest/gtest.h>

namespace
{
/** What all six algorithms must do alike. */
struct EveryAlgorithm : testing::TestWithParam<Algorithm>
{
    /** A delay that is no whole number of samples at any usual rate. */
    static PlainEcho makeRig() { return PlainEcho (GetParam(), 0.1003f, { { Param::regen, 30 } }); }

    Audio burst (double seconds = 0.5) const { return Audio::noise (rig.samples (seconds)); }
    double levelOfTheNext (double seconds) { return rig.renderSilence (seconds).rms (0); }

    PlainEcho rig = makeRig();
};

// The value of the algorithm indexes the array, so the names have to stand in the order of the
// enum, and a new algorithm needs its name at the matching place.
std::string nameOf (const testing::TestParamInfo<Algorithm>& info)
{
    return std::array { "Stereo", "Reverse", "DualDelta", "MultiTap", "MultiHead", "Granular" }[(size_t) info.param];
}
} // namespace

INSTANTIATE_TEST_SUITE_P (, EveryAlgorithm, testing::ValuesIn (allAlgorithms), nameOf);

TEST_P (EveryAlgorithm, EchoesRepeatAndDecay)
{
    rig.set (Param::diffuserMix, 20);
    rig.settleAndRender (burst());

    // Declarators are initialised from left to right, so these are two adjoining windows, each
    // just short of three repeats of 0.1003 s.
    const auto first = levelOfTheNext (0.3), later = levelOfTheNext (0.3);
    EXPECT_GT (first, 0.02);
    EXPECT_GT (later, first * 0.02);
    EXPECT_LT (later, first * 0.5);

    rig.renderSilence (3.0);
    EXPECT_LT (levelOfTheNext (0.3), 1.0e-5);
}

// The first rate leaves the write position and the delay beyond the end of the second one's buffer.
TEST_P (EveryAlgorithm, StaysBoundedAtEveryRateAndBlockSize)
{
    rig.set ({ { Param::diffuserMix, 50 }, { Param::diffuserSize, 100 }, { Param::diffuserModDepth, 100 } });
    rig.set ({ { Param::sync2, 1 }, { Param::time2, 1 } });
    rig.bpm = 50.0;

    for (const auto& [rate, blockSize] :
         { std::pair { 192000.0, 4096 }, { 22050.0, 480 }, { 32000.0, 1 }, { 44100.0, 7 } })
    {
        rig.prepare (rate, blockSize);
        // burst() has to come after prepare(), because its length follows the rig's current rate.
        const auto output = rig.render (burst (1.5));

        ASSERT_TRUE (output.isFinite()) << rate;
        EXPECT_LT (output.peak(), 1.5f) << rate;
        EXPECT_GT (output.rms (0), 0.02) << rate;
    }
}

TEST_P (EveryAlgorithm, SoundsTheSameWhetherItWasSetBeforeOrAfterPrepare)
{
    const Rig::Settings settings { { Param::diffuserMix, 100 },    { Param::diffuserSize, 80 },
                                   { Param::diffuserModDepth, 0 }, { Param::multiHeadWindow, 0.05f },
                                   { Param::multiHeadHeads, 3 },   { Param::reverseSmoothing, 20 } };
    auto late = makeRig();
    late.prepare (96000.0);
    late.set (settings);
    rig.set (settings);
    rig.prepare (96000.0);

    EXPECT_LT (rig.settleAndRender (burst()).residualDb (late.settleAndRender (burst())), -60.0);
}

TEST_P (EveryAlgorithm, ASwitchTurnsLoopOffAndLeavesNoEchoes)
{
    // The remainder leads from the last algorithm back to the first: 5 + 1 = 6 becomes 0.
    const auto other = (float) (((int) GetParam() + 1) % numAlgorithms);
    // These run in order on one rig: the second needs the sync that the first turned on, the third
    // goes away and ends where it began, and after the last the rig plays the other algorithm.
    const Rig::Settings switches[] { { { Param::sync1, 1 } },
                                     { { Param::sync1, 0 } },
                                     { { Param::algorithm, other }, { Param::algorithm, (float) GetParam() } },
                                     { { Param::algorithm, other } } };

    for (const auto& change : switches)
    {
        rig.settleAndRender (burst());
        rig.set (Param::loop, 1);
        // Without a loop that still sounds, the silence below would prove nothing.
        ASSERT_GT (levelOfTheNext (0.5), 0.02);

        rig.set (change);
        EXPECT_EQ (rig.processor.getPlainValue (Param::loop), 0.0f);

        rig.renderSilence (0.01); // a sync switch lets the filters ring out
        EXPECT_LT (levelOfTheNext (0.5), 0.002);
    }
}

TEST_P (EveryAlgorithm, AHeldLoopKeepsItsLevelForAMinute)
{
    rig.prepare (44100.0);
    rig.settleAndRender (Audio::noise (22050, 0.01f)); // with room to grow
    rig.set (Param::loop, 1);
    rig.renderSilence (0.3);

    const auto atFirst = levelOfTheNext (2.0);
    // The two windows start 2 + 58 = 60 s apart, about 598 passes of a 0.1003 s delay, so even
    // 0.01 dB of gain in a pass would add up to 6 dB.
    rig.renderSilence (58.0);
    const auto change = 20.0 * std::log10 (levelOfTheNext (2.0) / atFirst);

    ASSERT_GT (atFirst, 0.001);
    EXPECT_LT (change, 1.0);
    EXPECT_GT (change, GetParam() == Algorithm::varispeed ? -20.0 : -1.0); // its tape saturates on every pass
}

TEST_P (EveryAlgorithm, RecoversFromBadSamples)
{
    rig.set ({ { Param::mix, 50 }, { Param::diffuserMix, 50 }, { Param::envelopeDecay, 100 } });
    // With the envelope on both times, a bad value caught in the follower would also upset the
    // delays.
    rig.processor.setModGain (ModSource::envelope, Param::time1, 0.2f);
    rig.processor.setModGain (ModSource::envelope, Param::time2, -0.2f);
    const auto normal = rig.settleAndRender (burst (1.0)).rms (0);

    for (const auto sidechain : { 0.0f, 1.0f })
    {
        rig.set (Param::envelopeSidechain, sidechain);

        for (const auto bad : { std::nanf (""), HUGE_VALF, -3.0e38f, 1.0e6f })
        {
            auto input = burst (0.1);
            std::fill_n (input[0].begin(), 500, bad);
            ASSERT_TRUE (rig.render (input, &input).isFinite()) << bad;
        }
    }

    rig.set (Param::envelopeSidechain, 0);
    // NaN stays NaN through sums and products, so one left in a filter or follower would outlast
    // this silence and spoil the last comparison.
    rig.renderSilence (12.0);
    EXPECT_NEAR (rig.render (burst (1.0)).rms (0) / normal, 1.0, 0.1);
}

TEST_P (EveryAlgorithm, SurvivesHugeModulation)
{
    for (const auto sync : { 0.0f, 1.0f })
    {
        rig.set ({ { Param::sync1, sync }, { Param::lfo1Rate, 1 }, { Param::lfo2Rate, 0.8f } });

        // Two sources at 3.0e38 would sum to 6.0e38, past the largest float of about 3.4e38, so
        // infinities, and NaN from their differences, can arise; 5.0 tests large but finite
        // offsets.
        for (const auto gain : { 3.0e38f, -3.0e38f, 5.0f })
        {
            for (const auto id : allParameters)
                for (const auto source : allModSources)
                    rig.processor.setModGain (source, id, gain);

            ASSERT_TRUE (rig.render (Audio::noise (12000, 4.0f)).isFinite()) << gain;
        }
    }
}

TEST_P (EveryAlgorithm, ALongBlockGivesWhatShortOnesWould)
{
    auto longBlocks = makeRig();

    for (auto* each : { &rig, &longBlocks })
    {
        each->set ({ { Param::sync1, 1 }, { Param::lfo1Sync, 1 }, { Param::lfo1Rate, 0.9f } });
        each->processor.setModGain (ModSource::lfo1, Param::mix, -0.5f);
        each->prepare (48000.0, 64);
    }

    // Set after prepare(), which announced 64 samples: the processor now gets blocks a hundred
    // times longer than it was told to expect.
    longBlocks.blockSize = 6400;
    EXPECT_LT (rig.render (burst (1.0)).residualDb (longBlocks.render (burst (1.0))), -100.0);
}

TEST_P (EveryAlgorithm, RoundsAlikeWithAndWithoutAvx2)
{
    if (! processorHasAvx2())
        GTEST_SKIP() << "This processor has no AVX2";

    const auto render = [] (bool withAvx2)
    {
        sampleLoopsUseAvx2 = withAvx2;
        PlainEcho echo (GetParam(), 0.1003f,
                        { { Param::regen, 60 },
                          { Param::diffuserMix, 60 },
                          { Param::multiTapCount1, 16 },
                          { Param::lfo1Rate, 0.4f },
                          { Param::lfo2Rate, 0.3f } });
        echo.processor.setModGain (ModSource::lfo1, Param::time1, 0.3f);

        for (const auto id :
             { Param::stereoHighCut, Param::reverseHighCut, Param::multiTapHighCut, Param::granularHighCut })
            echo.processor.setModGain (ModSource::lfo2, id, -0.3f);

        return echo.render (Audio::noise (echo.samples (0.5)).followedBy (Audio (echo.samples (0.5))));
    };

    const auto wide = render (true), narrow = render (false);
    // Later tests in the same process see this flag too; the skip above means that AVX2 is present
    // here.
    sampleLoopsUseAvx2 = true;
    // Two silent renderings would be equal as well, so there has to be sound.
    EXPECT_GT (narrow.rms (0), 0.01);
    EXPECT_TRUE (wide.channels == narrow.channels);
}

TEST_P (EveryAlgorithm, ItsOwnModulationMovesSampleBySample)
{
    // A destination of each algorithm's own that follows modulation at every sample. Reverse's time does not: each
    // block sets its segment clock again, from a free line's delay or from a synced line's place on the host's grid.
    const auto destination = std::array { Param::time1, Param::reverseLowCut,  Param::varispeedSpeed1,
                                          Param::time1, Param::multiHeadSpeed, Param::time1 }[(size_t) GetParam()];
    auto singleSamples = makeRig();

    for (auto* each : { &rig, &singleSamples })
    {
        // Synced, because a free Reverse line follows the glide of its delay at the start of each block.
        each->set ({ { Param::sync1, 1 }, { Param::sync2, 1 }, { Param::lfo1Rate, 4 } });
        each->processor.setModGain (ModSource::lfo1, destination, 0.5f);
        each->prepare (48000.0, 256);
    }

    // Blocks of one sample make this rig the reference: modulation read once per block would still
    // move at each sample here, but in steps of 256 samples, about 5.3 ms, in the other rig.
    singleSamples.blockSize = 1;
    EXPECT_LT (rig.render (burst (1.0)).residualDb (singleSamples.render (burst (1.0))), -100.0);
}
