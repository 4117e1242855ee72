// Hosts with habits of their own, which the formats' rules do not allow, or leave open: a rate set after resuming, no
// clock at all, a call after suspending, a call without its buses.

#include "hosts/HostFixtures.h"
#include "hosts/RawHosts.h"

#include <gtest/gtest.h>

namespace
{
using namespace Steinberg;

constexpr int resumedRate = 44100;
constexpr double onTime = 1.0e-4; // seconds: at 44.1 kHz in place of 48, an echo of a quarter second comes 20 ms early
constexpr double clickAt = 0.02;  // seconds after preparing: no count-in lets the lines settle

/** A click on the first channel 20 ms in, and the channels for the VST 2.4's two inputs, two sidechain inputs and
    two outputs. */
juce::AudioBuffer<float> clickAfterPreparing (double sampleRate)
{
    auto audio = silence (4, juce::roundToInt (0.5 * sampleRate));
    audio.setSample (0, juce::roundToInt (clickAt * sampleRate), 0.5f);
    return audio;
}

/** The echo's distance from the click, in seconds. */
double echoAfter (const juce::AudioBuffer<float>& heard, double sampleRate)
{
    EXPECT_GT (heard.getMagnitude (0, 0, heard.getNumSamples()), 0.05f); // a click of 0.5, filtered and interpolated
    return peakPosition (heard, 0) / sampleRate - juce::roundToInt (clickAt * sampleRate) / sampleRate;
}

/** Both lines of Stereo, or of Multi-Tap with one tap, at echoSeconds. */
struct FirstEcho
{
    int rate, nextRate;
    Algorithm algorithm;
};

void PrintTo (const FirstEcho& echo, std::ostream* stream)
{
    *stream << (echo.algorithm == Algorithm::stereo ? "Stereo" : "Multi-Tap") << " at " << echo.rate << " Hz, then "
            << echo.nextRate;
}

std::unique_ptr<juce::XmlElement> firstEchoPreset (Algorithm algorithm)
{
    return echoPreset (
        { { Param::algorithm, (double) algorithm }, { Param::multiTapCount1, 1 }, { Param::multiTapCount2, 1 } });
}

class RateSetAfterResuming : public testing::TestWithParam<FirstEcho>
{
};

INSTANTIATE_TEST_SUITE_P (
    Linux, RateSetAfterResuming,
    testing::Values (FirstEcho { 44100, 96000, Algorithm::stereo }, FirstEcho { 48000, 96000, Algorithm::stereo },
                     FirstEcho { 96000, 48000, Algorithm::stereo }, FirstEcho { 44100, 48000, Algorithm::multiTap },
                     FirstEcho { 48000, 96000, Algorithm::multiTap }, FirstEcho { 96000, 44100, Algorithm::multiTap }));

// As a host that does so for every effect that it applies: it resumes at one rate and block size, and then says the
// project's rate, without suspending. The first echo comes at the set time, and so it does when the host prepares
// again at another rate.
TEST_P (RateSetAfterResuming, PlaysTheVst2AtIt)
{
    const auto [rate, nextRate, algorithm] = GetParam();
    RawVst2Host host (shipped ("linux/Halvane.so"));
    host.setState (toHostState (*firstEchoPreset (algorithm)));
    host.resume (resumedRate, 8192);
    host.dispatch (Vst2::effSetSampleRate, 0, 0, nullptr, (float) rate);

    auto audio = clickAfterPreparing (rate);
    host.process (audio, 8192);
    EXPECT_NEAR (echoAfter (audio, rate), echoSeconds, onTime);

    host.suspend();
    host.resume (nextRate, 512);
    auto again = clickAfterPreparing (nextRate);
    host.process (again, 512);
    EXPECT_NEAR (echoAfter (again, nextRate), echoSeconds, onTime);
}

// JUCE's host activates the VST3 as it prepares it.
TEST_P (RateSetAfterResuming, PlaysTheVst3AtIt)
{
    const auto [rate, nextRate, algorithm] = GetParam();
    HostedPlugin plugin (shipped ("linux/Halvane.vst3"));
    plugin.setState (toHostState (*firstEchoPreset (algorithm)));
    plugin.prepare (resumedRate);

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, HostedPlugin::blockSize, (double) rate };
    ASSERT_EQ (audioProcessorOf (plugin).setupProcessing (setup), kResultTrue);

    auto audio = clickAfterPreparing (rate);
    plugin.process (audio);
    EXPECT_NEAR (echoAfter (audio, rate), echoSeconds, onTime);
}

//==============================================================================
/** Presets whose LFO is synced to the song: one of the bank, and one whose LFO alone sets the level of one echo. */
std::unique_ptr<juce::XmlElement> syncedPreset (bool ofTheBank)
{
    if (ofTheBank)
        return juce::parseXML (inRepository ("resources/presets/Designer/Everyday Echoes/Pumping Sixteenths.twpreset"));

    auto preset = echoPreset ({ { Param::lfo1Sync, 1 }, { Param::lfo1Rate, 0.6 }, { Param::lfo1Level, 100 } });
    connect (*preset, Param::outputLevel, 1, 0);
    return preset;
}

struct SilentClock
{
    bool ofTheBank;
    std::optional<double> tempoGivenBefore; // in a first block, by a clock that then goes
};

void PrintTo (const SilentClock& clock, std::ostream* stream)
{
    *stream << (clock.ofTheBank ? "Pumping Sixteenths" : "LFO on the level") << " after "
            << (clock.tempoGivenBefore ? std::to_string (*clock.tempoGivenBefore) + " bpm" : "no tempo");
}

class NoClock : public testing::TestWithParam<SilentClock>
{
protected:
    /** Four seconds of the preset's answer to a steady noise, from a VST 2.4 host that gives a clock in the first
        block only, or throughout. */
    juce::AudioBuffer<float> render (bool clockThroughout) const
    {
        constexpr double rate = 48000;
        constexpr int blockSize = 512;
        const auto [ofTheBank, tempoGivenBefore] = GetParam();

        RawVst2Host host (shipped ("linux/Halvane.so"));
        host.setState (toHostState (*syncedPreset (ofTheBank)));
        host.resume (rate, blockSize);

        auto audio = silence (4, (int) (4 * rate));
        juce::Random random (3);

        for (int i = 0; i < audio.getNumSamples(); ++i)
            for (const auto channel : { 0, 1 })
                audio.setSample (channel, i, 0.5f * (random.nextFloat() - 0.5f));

        for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        {
            if (start == 0 && tempoGivenBefore)
                host.clock = RawVst2Host::clockAt (rate, *tempoGivenBefore, false);
            else if (clockThroughout)
                host.clock = RawVst2Host::clockAt (rate, tempoGivenBefore.value_or (120), false);
            else
                host.clock.reset();

            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 4, start, blockSize);
            host.process (block, blockSize);
        }

        return audio;
    }
};

INSTANTIATE_TEST_SUITE_P (Linux, NoClock,
                          testing::Values (SilentClock { true, {} }, SilentClock { false, {} },
                                           SilentClock { false, 90.0 }));

TEST_P (NoClock, SoundsAsAStoppedSongAtTheLastTempo)
{
    const auto stopped = render (true), unclocked = render (false);

    for (const auto channel : { 0, 1 })
    {
        const auto loudest = stopped.getMagnitude (channel, 0, stopped.getNumSamples());
        ASSERT_GT (loudest, 0.01f);
        auto worst = 0.0f;

        for (int i = 0; i < stopped.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (stopped.getSample (channel, i) - unclocked.getSample (channel, i)));

        EXPECT_LE (worst, loudest * 1.0e-6f) << "channel " << channel;
    }
}

//==============================================================================
struct Suspension
{
    const char* name;
    bool processedSinceTheResume;
};

void PrintTo (const Suspension& suspension, std::ostream* stream) { *stream << suspension.name; }

class CalledWhileSuspended : public testing::TestWithParam<Suspension>
{
};

INSTANTIATE_TEST_SUITE_P (Linux, CalledWhileSuspended,
                          testing::Values (Suspension { "AfterProcessing", true },
                                           Suspension { "WithoutProcessing", false }),
                          [] (const auto& test) { return test.param.name; });

TEST_P (CalledWhileSuspended, TheVst2IsSilentAndThenPlaysAgain)
{
    constexpr double rate = 48000;
    RawVst2Host host (shipped ("linux/Halvane.so"));
    host.setState (toHostState (*echoPreset()));
    host.resume (rate, HostedPlugin::blockSize);

    auto noise = silence (4, HostedPlugin::blockSize);

    if (GetParam().processedSinceTheResume)
        host.process (noise, HostedPlugin::blockSize);

    host.suspend();
    juce::Random random (5);

    for (int i = 0; i < noise.getNumSamples(); ++i)
        for (const auto channel : { 0, 1 })
            noise.setSample (channel, i, random.nextFloat() - 0.5f);

    host.process (noise, HostedPlugin::blockSize);
    EXPECT_EQ (noise.getMagnitude (0, 0, noise.getNumSamples()), 0.0f);
    EXPECT_EQ (noise.getMagnitude (1, 0, noise.getNumSamples()), 0.0f);

    host.resume (rate, HostedPlugin::blockSize);
    auto audio = clickAfterPreparing (rate);
    host.process (audio, HostedPlugin::blockSize);
    EXPECT_NEAR (echoAfter (audio, rate), echoSeconds, onTime);
}

//==============================================================================
struct MissingBuses
{
    const char* name;
    bool inputsGiven, outputsGiven;
};

void PrintTo (const MissingBuses& buses, std::ostream* stream) { *stream << buses.name; }

class CalledWithoutItsBuses : public testing::TestWithParam<MissingBuses>
{
};

INSTANTIATE_TEST_SUITE_P (Linux, CalledWithoutItsBuses,
                          testing::Values (MissingBuses { "NoInputs", false, true },
                                           MissingBuses { "NoOutputs", true, false },
                                           MissingBuses { "Neither", false, false }),
                          [] (const auto& test) { return test.param.name; });

TEST_P (CalledWithoutItsBuses, TheVst3RefusesTheCallAndThenPlaysOn)
{
    constexpr double rate = 48000;
    constexpr int length = HostedPlugin::blockSize;
    HostedPlugin plugin (shipped ("linux/Halvane.vst3"));
    plugin.setState (toHostState (*echoPreset()));
    plugin.prepare (rate);

    auto audio = silence (6, length);

    for (int channel = 0; channel < 6; ++channel)
        juce::FloatVectorOperations::fill (audio.getWritePointer (channel), 1.0f, length);

    Vst3Call call (audio.getArrayOfWritePointers(), length, GetParam().inputsGiven, GetParam().outputsGiven);
    EXPECT_EQ (audioProcessorOf (plugin).process (call.data), kInvalidArgument);

    if (GetParam().outputsGiven)
    {
        for (const auto channel : { 4, 5 })
            EXPECT_EQ (audio.getMagnitude (channel, 0, length), 0.0f) << "the output " << channel - 4;
    }

    auto click = clickAfterPreparing (rate);
    plugin.process (click);
    EXPECT_NEAR (echoAfter (click, rate), echoSeconds, onTime);
}
} // namespace
