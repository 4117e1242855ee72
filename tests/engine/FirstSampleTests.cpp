#include "parameters/ValueRanges.h"
#include "support/PlainEcho.h"

#include <gtest/gtest.h>

#include <map>

// What a host hears from the first sample after it prepares: every line at its set time, at the prepared rate, and
// the same sound as from an instance that has played a while.

namespace
{
constexpr double clickAt = 0.02; // seconds after preparing

/** The distance from a click 20 ms in to its echo on each line, in seconds. */
std::array<double, numLines> echoTimes (Rig& rig)
{
    Audio click (rig.samples (1.0));
    const auto clickFrame = rig.samples (clickAt);
    click[0][(size_t) clickFrame] = click[1][(size_t) clickFrame] = 0.5f;

    const auto heard = rig.render (click);
    return { (heard.peakPosition (0, clickFrame + 1) - clickFrame) / rig.sampleRate,
             (heard.peakPosition (1, clickFrame + 1) - clickFrame) / rig.sampleRate };
}

/** The value of a free Time. */
float freeTime (double seconds)
{
    return (float) ((seconds - FreeTimeRange.start) / (FreeTimeRange.end - FreeTimeRange.start));
}

struct Line
{
    Algorithm algorithm;
    Rig::Settings settings;
};

const Line plainLines[] { { Algorithm::stereo, {} },
                          { Algorithm::multiTap, { { Param::multiTapCount1, 1 }, { Param::multiTapCount2, 1 } } } };
} // namespace

TEST (FirstSamples, EchoAtTheSetTimeAfterEveryPrepare)
{
    constexpr double left = 0.25, right = 0.104, onTime = 1.0e-4;

    for (const auto& [algorithm, settings] : plainLines)
    {
        for (const auto& [rate, nextRate] :
             { std::pair { 44100.0, 96000.0 }, { 48000.0, 96000.0 }, { 96000.0, 48000.0 } })
        {
            PlainEcho rig (algorithm, 0.1f, settings);
            rig.set ({ { Param::time1, freeTime (left) }, { Param::time2, freeTime (right) } });

            for (const auto prepared : { rate, nextRate })
            {
                rig.prepare (prepared, 512);
                const auto [leftEcho, rightEcho] = echoTimes (rig);
                EXPECT_NEAR (leftEcho, left, onTime) << (int) algorithm << " at " << prepared << " after " << rate;
                EXPECT_NEAR (rightEcho, right, onTime) << (int) algorithm << " at " << prepared << " after " << rate;
            }
        }
    }
}

TEST (FirstSamples, EchoAtTheSetTimeAfterASwitchOfAlgorithm)
{
    // The algorithm switched to last played other times. Its echoes are gone with the switch, and so is any glide.
    constexpr double left = 0.4, right = 0.2, onTime = 1.0e-4;

    for (const auto& from : plainLines)
        for (const auto& to : plainLines)
        {
            if (from.algorithm == to.algorithm)
                continue;

            PlainEcho rig (from.algorithm, 0.25f, from.settings);
            rig.set (to.settings);
            rig.prepare();
            rig.renderSilence (0.5);

            rig.set ({ { Param::time1, freeTime (left) }, { Param::time2, freeTime (right) } });
            rig.renderSilence (1.0);
            rig.set (Param::algorithm, (float) to.algorithm);

            const auto [leftEcho, rightEcho] = echoTimes (rig);
            EXPECT_NEAR (leftEcho, left, onTime) << (int) from.algorithm << " to " << (int) to.algorithm;
            EXPECT_NEAR (rightEcho, right, onTime) << (int) from.algorithm << " to " << (int) to.algorithm;
        }
}

//==============================================================================
namespace
{
constexpr double countIn = 2.0; // seconds

/** A noise burst and the ring that follows, from an instance that has just been prepared, or that has first played
    the count-in's silence. Either way the burst comes at the start of the song. */
Audio firstSound (const std::function<void (Rig&)>& setUp, bool countedIn)
{
    Rig rig;
    setUp (rig);
    rig.prepare (48000.0, 256);

    if (countedIn)
    {
        rig.ppq = -countIn * rig.bpm / 60.0; // as a host with a pre-roll: the input comes at the song's start
        rig.renderSilence (countIn);
    }

    return rig.render (Audio::noise (rig.samples (0.3)).followedBy (Audio (rig.samples (1.2))));
}

double countInResidualDb (const std::function<void (Rig&)>& setUp)
{
    return firstSound (setUp, false).residualDb (firstSound (setUp, true));
}

constexpr double sameSound = -100.0; // dB: only rounding may differ, where the write position enters a sum

struct Sound
{
    const char* name;
    Algorithm algorithm;
    Rig::Settings settings;
};

// Each with regen, filters and diffusion, and without what runs free of the song: an LFO, a random draw, heads or
// grains that move against the write position, Reverse's free segments.
const Sound sounds[] {
    { "Stereo",
      Algorithm::stereo,
      { { Param::stereoSaturation, 40 }, { Param::stereoSpread, 13 }, { Param::stereoCrossfeed, 30 } } },
    { "Reverse",
      Algorithm::reverse,
      { { Param::sync1, 1 },
        { Param::sync2, 1 },
        { Param::time1, eighthNote },
        { Param::time2, sixteenthNote },
        { Param::reverseSmoothing, 17 } } },
    { "DualDelta",
      Algorithm::varispeed,
      { { Param::varispeedColor, 0.3f }, { Param::varispeedCrossfeed, 25 }, { Param::varispeedRegenPre, 1 } } },
    { "MultiTap",
      Algorithm::multiTap,
      { { Param::multiTapCount1, 5 }, { Param::multiTapCount2, 3 }, { Param::multiTapCrossfeed, 100 } } },
    { "MultiTapSynced",
      Algorithm::multiTap,
      { { Param::multiTapCount1, 4 }, { Param::sync1, 1 }, { Param::time1, quarterNote } } },
    { "MultiHead", Algorithm::multiHead, { { Param::multiHeadHeads, 3.3f }, { Param::multiHeadColor, -30 } } },
    { "Granular", Algorithm::granular, { { Param::granularSize, 0.07f }, { Param::granularRegrain, 1 } } },
};
} // namespace

TEST (FirstSamples, EveryAlgorithmSoundsTheSameWithoutACountIn)
{
    for (const auto& [name, algorithm, settings] : sounds)
    {
        const auto setUp = [&] (Rig& rig)
        {
            rig.set (Param::algorithm, (float) algorithm);
            rig.setTime (0.1003f);
            rig.set ({ { Param::regen, 50 }, { Param::mix, 80 }, { Param::time2, 0.23f } });
            rig.set ({ { Param::diffuserMix, 40 }, { Param::diffuserModDepth, 0 } });
            rig.set (settings);
        };

        EXPECT_LT (countInResidualDb (setUp), sameSound) << name;
    }
}

namespace
{
/** What makes a sound depend on how long the instance has played, and how to stop it: nothing of it is a fault. */
struct RunsFree
{
    const char* what;
    Rig::Settings stopped;
};

const RunsFree freeLfo { "a free LFO", { { Param::lfo1Level, 0 }, { Param::lfo2Level, 0 } } };
const RunsFree diffuserSweep { "the diffuser's sweep", { { Param::diffuserModDepth, 0 } } };
const RunsFree tapeSpeeds { "Dual-Delta's reads at another speed than the tape's",
                            { { Param::varispeedSpeed1, 1 }, { Param::varispeedSpeed2, 1 } } };
const RunsFree randomSegments { "Dual-Delta's random segments", { { Param::varispeedRandom, 0 } } };
const RunsFree circlingHeads { "Multi-Head's heads that circle the loop", { { Param::multiHeadSpeed, 1 } } };
const RunsFree randomGrains { "grains of random pitch and place",
                              { { Param::granularPitchRandom, 0 }, { Param::granularScatter, 0 } } };
const RunsFree pitchedGrains { "pitched grains, which start on a clock of their own", { { Param::granularPitch, 0 } } };

/** The presets of the bank that sound another way after a count-in, and why. */
const std::map<std::string, std::vector<RunsFree>> runningFree {
    { "02 Dotted Eighths", { freeLfo } },
    { "04 Dub Chamber", { diffuserSweep } },
    { "06 Tape Wobble", { freeLfo } },
    { "07 Diffused Wash", { diffuserSweep } },
    { "08 Reverse Swell", { diffuserSweep } },
    { "10 Octave Shimmer", { tapeSpeeds, diffuserSweep } },
    { "11 Fifth and Fourth", { tapeSpeeds } },
    { "12 Tape Splicer", { tapeSpeeds, randomSegments } },
    { "17 Climbing Fifths", { circlingHeads } },
    { "18 Grain Cloud", { randomGrains, diffuserSweep } },
    { "19 Octave Sparkles", { freeLfo, randomGrains, pitchedGrains } },
};
} // namespace

// A preset that runs free sounds the same once what runs free is stopped, which shows that nothing else differs.
TEST (FirstSamples, EveryFactoryPresetSoundsTheSameWithoutACountIn)
{
    const Rig installer { Rig::Start::withBank };
    const auto factory = installer.processor.presetFolder.getChildFile ("Factory");
    auto presets = factory.findChildFiles (juce::File::findFiles, false, "*.twpreset");
    presets.sort();
    ASSERT_GE (presets.size(), 20);

    for (const auto& preset : presets)
    {
        const auto name = preset.getFileNameWithoutExtension().toStdString();
        const auto reasons = runningFree.contains (name) ? runningFree.at (name) : std::vector<RunsFree> {};

        const auto setUp = [&] (Rig& rig)
        {
            ASSERT_TRUE (rig.processor.setStateFromFile (preset));

            for (const auto& reason : reasons)
                rig.set (reason.stopped);
        };

        std::string stopped;

        for (const auto& reason : reasons)
            stopped += std::string (", without ") + reason.what;

        EXPECT_LT (countInResidualDb (setUp), sameSound) << name << stopped;
    }
}
