/*
 * Renders known signals through the whole processor and checks what comes out: gains per side,
 * meters, modulation values and exact samples. Where a test needs its own bus layout, it sets that
 * before the first render. PlainEcho supplies an echo whose level is easy to predict, so a
 * measured gain can be put down to the parameter under test. Exact comparison is kept for signals
 * that must pass unchanged or be silent; gains get a small tolerance.
 */
#include "support/PlainEcho.h"

#include <gtest/gtest.h>

namespace
{
using Channels = juce::AudioChannelSet;

// Returns whether the processor accepted the layout; callers assert it, as the render would
// otherwise run with the old one.
bool useLayout (Rig& rig, const Channels& input, const Channels& output, const Channels& sidechain = Channels::stereo())
{
    return rig.processor.setBusesLayout ({ { input, sidechain }, { output } });
}

/** A quiet tone on the left only, through an algorithm that leaves its level alone. */
std::array<double, 2> gainsFromTheLeft (PlainEcho& rig)
{
    auto input = Audio::sine (24000, 0.01, 0.01f);
    std::ranges::fill (input[1], 0.0f);
    const auto output = rig.settleAndRender (input);
    // Both sides are divided by the left input, since the right one is silent and would mean
    // dividing by zero.
    return { output.rms (0, 12000) / input.rms (0), output.rms (1, 12000) / input.rms (0) };
}

/** An LFO's values, one every 10 ms. */
std::vector<float> traceLfo1 (Rig& rig, size_t numValues)
{
    // 480 samples at 48 kHz are 10 ms, so each pass below renders one block and reads the value it
    // left behind.
    rig.prepare (48000.0, 480);
    std::vector<float> values;

    while (values.size() < numValues)
    {
        rig.renderSilence (0.01);
        values.push_back (rig.processor.getModSourceValue (ModSource::lfo1));
    }

    return values;
}
} // namespace

TEST (Buses, AcceptMonoAndStereoButNoDownmix)
{
    // Mono may widen to stereo, but stereo must not shrink to mono. The sidechain may be off, mono
    // or stereo, and a main input is required.
    const auto mono = Channels::mono(), stereo = Channels::stereo(), none = Channels::disabled();
    const auto supports = [] (Channels input, Channels output, Channels sidechain) {
        return Rig().processor.checkBusesLayoutSupported ({ { input, sidechain }, { output } });
    };

    EXPECT_TRUE (supports (mono, mono, none) && supports (mono, stereo, mono) && supports (stereo, stereo, stereo));
    EXPECT_FALSE (supports (stereo, mono, none) || supports (stereo, Channels::create5point1(), none));
    EXPECT_FALSE (supports (none, stereo, none) || supports (stereo, stereo, Channels::createLCR()));
}

TEST (SignalChain, LevelsPansAndMixScaleTheSignal)
{
    // Level 80 is -12 dB (0.2512) and 90 is -6 dB (0.5012). A level set while muted counts once
    // the mute is lifted. The last two rows show that output level and mute leave the dry signal
    // alone: at mix 50 it remains at 0.7071, at mix 0 in full.
    const std::tuple<Rig::Settings, double, double> cases[] {
        { {}, 1.0, 0.0 },
        { { { Param::inputLevel, 80 } }, 0.2512, 0.0 },
        { { { Param::inputLevel, 80 }, { Param::mute, 1 } }, 0.0, 0.0 },
        { { { Param::mute, 1 }, { Param::inputLevel, 80 }, { Param::mute, 0 } }, 0.2512, 0.0 },
        { { { Param::inputBalance, 75 } }, 0.25, 0.0 },
        { { { Param::wetBalance, 50 }, { Param::outputLevel, 90 } }, 0.5 * 0.5012, 0.0 },
        { { { Param::delay1Pan, 0.5f } }, 0.5, 1.0 },
        { { { Param::width, 50 } }, 1.0, 0.5 },
        { { { Param::mix, 50 }, { Param::outputLevel, 0 } }, 0.7071, 0.0 },
        { { { Param::mix, 0 }, { Param::mute, 1 } }, 1.0, 0.0 },
    };

    for (const auto& [settings, toLeft, toRight] : cases)
    {
        PlainEcho rig (Algorithm::granular, 0.1f, settings);
        const auto gains = gainsFromTheLeft (rig);
        EXPECT_NEAR (gains[0], toLeft, 0.002);
        EXPECT_NEAR (gains[1], toRight, 0.002);
    }
}

TEST (SignalChain, ModulationAddsInEachBlocksOwnUnit)
{
    // Amounts add to linear gains, not to decibels or percent: 1 - 0.75 leaves 0.25. The output
    // level is already at 1, so another 0.5 changes nothing. A mix lowered by 0.5 gives dry and
    // wet 0.7071 each, and the two add up in phase to 1.4142.
    const std::tuple<Param, float, double, double> cases[] {
        { Param::inputLevel, -0.75f, 0.25, 0.0 }, { Param::outputLevel, 0.5f, 1.0, 0.0 },
        { Param::wetBalance, 0.25f, 0.75, 0.0 },  { Param::delay1Pan, 1.5f, 0.5, 1.0 },
        { Param::width, -1.0f, 1.0, 1.0 },        { Param::mix, -0.5f, 1.4142, 0.0 },
    };

    for (const auto& [destination, amount, toLeft, toRight] : cases)
    {
        PlainEcho rig (Algorithm::granular);
        rig.modulateSteadily (destination, amount);
        const auto gains = gainsFromTheLeft (rig);
        EXPECT_NEAR (gains[0], toLeft, 0.003) << (int) destination;
        EXPECT_NEAR (gains[1], toRight, 0.003) << (int) destination;
    }
}

TEST (SignalChain, AMonoOutputIsTheSumOfBothLinesWithoutTheOutputLevel)
{
    PlainEcho rig (Algorithm::granular, 0.1f, { { Param::outputLevel, 0 } });
    ASSERT_TRUE (useLayout (rig, Channels::mono(), Channels::mono()));
    // Each line returns the tone at full level, so their sum is 2, even with the output level at
    // 0.
    EXPECT_NEAR (gainsFromTheLeft (rig)[0], 2.0, 0.004);
    EXPECT_NEAR (rig.processor.inputMeterLeft, 1.0 / 3.0, 0.001); // -40 dB
    EXPECT_EQ (rig.processor.outputMeterRight, 0.0f);
}

TEST (SignalChain, DrySamplesPassUntouchedUnlessTheyAreNoNumbers)
{
    PlainEcho rig (Algorithm::stereo, 0.1f, { { Param::mix, 0 } });
    // The peak of 30 is far above full scale, so clipping would show as well. The copy is made
    // before the input is spoilt, and only the two spoilt samples become 0. A NaN that got through
    // would fail the comparison, as it equals nothing, not even itself.
    auto input = Audio::noise (1001, 30.0f), expected = input;
    input[0][7] = std::nanf ("");
    input[1][1000] = -HUGE_VALF;
    expected[0][7] = expected[1][1000] = 0.0f;

    EXPECT_TRUE (rig.render (input).channels == expected.channels);
}

TEST (SignalChain, MetersShowTheWholeOfABlockLongerThanAnnounced)
{
    Rig rig;
    rig.prepare (48000.0, 64);
    rig.blockSize = 640; // the impulse falls into the first of ten pieces
    rig.render (Audio::impulse (640, 0.5f));

    // The other nine pieces are silent, so a meter that kept only the latest piece would have
    // fallen back by now.
    EXPECT_GT (rig.processor.inputMeterLeft.load(), 0.8f);
    EXPECT_GT (rig.processor.outputMeterLeft.load(), 0.5f);
}

TEST (SignalChain, ResetForgetsTheEchoes)
{
    // High regeneration and the diffuser leave plenty ringing, so anything that survives the reset
    // breaks the exact zero.
    PlainEcho rig (Algorithm::stereo, 0.1f, { { Param::regen, 90 }, { Param::diffuserMix, 50 } });
    rig.settleAndRender (Audio::noise (24000));
    rig.processor.reset();
    EXPECT_EQ (rig.renderSilence (0.5).peak(), 0.0f);
}

TEST (EnvelopeFollower, ListensToTheSidechainOnlyWhenThereIsOne)
{
    Audio main (512), side (512);
    main.channels.fill (std::vector (512, 0.1f));
    side.channels.fill (std::vector (512, -0.3f));

    // The follower adds up the magnitudes of the channels: 0.1 + 0.1 from the main input, 0.3 +
    // 0.3 from the sidechain, whose sign is dropped. A mono bus counts once. In the last row the
    // switch is on but the bus is off, so the main input is used.
    const std::tuple<Channels, Channels, float, float> cases[] {
        { Channels::stereo(), Channels::stereo(), 0, 0.2f },
        { Channels::stereo(), Channels::stereo(), 1, 0.6f },
        { Channels::mono(), Channels::mono(), 1, 0.3f },
        { Channels::mono(), Channels::disabled(), 1, 0.1f },
    };

    for (const auto& [input, sidechain, isOn, expected] : cases)
    {
        Rig rig;
        ASSERT_TRUE (useLayout (rig, input, Channels::stereo(), sidechain));
        rig.set (Param::envelopeSidechain, isOn);
        rig.render (main, &side);
        EXPECT_FLOAT_EQ (rig.processor.getModSourceValue (ModSource::envelope), expected);
    }
}

TEST (Lfo, ShapesFollowTheSongAlsoBeforeItStartsAndWhileItStands)
{
    // One cycle per quarter note is 50 values; these are taken after 0, 0.1, 0.4 and 0.6 of it.
    const std::tuple<float, float, std::array<float, 4>> shapes[] {
        { 0.0f, 50, { -1.0f, -0.809f, 0.809f, 0.809f } },
        { 0.5f, 20, { -1.0f, 0.0f, 0.5f, 0.0f } },
        { 1.0f, 50, { -1.0f, -1.0f, -1.0f, 1.0f } },
    };

    // The first shape is a negative cosine: 0.1 of a cycle gives -cos(36°) = -0.809. The second
    // rises during the first 20 percent and falls over the other 80, so at 0.4 it has come down a
    // quarter of the way, from 1 to 0.5. The third jumps from -1 to 1 between 0.4 and 0.6.
    for (const auto& [shape, skew, expected] : shapes)
    {
        // 4 and -3 are whole quarter notes, so both begin a cycle at its start. With the song
        // standing at 0.3 the LFO still starts at 0 and runs on; taking up that position would
        // begin the first shape at 0.309 instead of -1.
        for (const auto& [ppq, playing] : { std::pair { 4.0, true }, { -3.0, true }, { 0.3, false } })
        {
            Rig rig;
            rig.set ({ { Param::lfo1Sync, 1 }, { Param::lfo1Rate, 9.0f / 17 }, { Param::lfo1Level, 100 } });
            rig.set ({ { Param::lfo1Shape, shape }, { Param::lfo1Skew, skew } });
            rig.ppq = ppq;
            rig.playing = playing;
            const auto values = traceLfo1 (rig, 31);

            for (size_t i = 0; const auto at : { 0u, 5u, 20u, 30u })
                EXPECT_NEAR (values[at], expected[i++], 0.001f) << "shape " << shape << ", position " << ppq;
        }
    }
}

TEST (Changes, ReachTheEngineInTheOrderTheyWereMade)
{
    // Loop after a switch holds; Loop before it is turned off.
    for (const auto loopComesLast : { true, false })
    {
        PlainEcho rig (Algorithm::multiTap);
        rig.settle();
        Rig::Settings changes { { Param::algorithm, (float) Algorithm::stereo }, { Param::loop, 1 } };

        // A switch of algorithm turns Loop off, so the same two changes end differently once
        // reversed. An engine that looked only at the final values could not tell the two orders
        // apart.
        if (! loopComesLast)
            std::ranges::reverse (changes);

        rig.set (changes);
        rig.settleAndRender (Audio::noise (4800));
        // The second half of a silent second is measured: held noise is still sounding there,
        // while plain echoes have died away.
        EXPECT_EQ (rig.renderSilence (1.0).rms (0, 24000) > 0.01, loopComesLast);
    }
}

TEST (Changes, ASwitchDoesNotInterruptTheDrySignal)
{
    PlainEcho rig (Algorithm::stereo, 0.1f, { { Param::mix, 0 } });
    const auto input = Audio::noise (256);

    for (const auto algorithm : allAlgorithms)
    {
        // Sync flips along with the algorithm, so the delay setting changes in the same block.
        // Even a short fade or gap in the dry path would break the exact match.
        rig.set ({ { Param::algorithm, (float) algorithm }, { Param::sync1, (float) ((int) algorithm % 2) } });
        EXPECT_TRUE (rig.render (input).channels == input.channels);
    }
}
