// Hosts that prepare the shipped plug-ins for one block size and then hand longer blocks.

#include "hosting/HostedPlugin.h"
#include "hosts/HostFixtures.h"

#include <gtest/gtest.h>

namespace
{
constexpr int sampleRate = 48000, length = 3 * sampleRate;

/** Calls from a single sample to eight times the prepared block size, on and off its multiples. */
constexpr int callLengths[] { 8 * HostedPlugin::blockSize, 1000, 7 * HostedPlugin::blockSize - 1, 1, 2048, 513 };

struct Host
{
    const char* format;
    bool sharesABuffer; // between the two main channels, in and out, as some hosts do for a channel they leave out
};

void PrintTo (const Host& host, std::ostream* stream)
{
    *stream << host.format << (host.sharesABuffer ? "Shared" : "");
}

class LongBlocks : public testing::TestWithParam<Host>
{
protected:
    /** The shipped plug-in's answer to bursts of noise under a running transport, with a synced Reverse Delay that
        follows it and an echo that feeds back. */
    juce::AudioBuffer<float> render (bool inLongCalls) const
    {
        constexpr double quarterNote = 8.0 / 17;
        HostedPlugin plugin (shipped ("linux/Halvane").withFileExtension (GetParam().format));
        plugin.setState (toHostState (*echoPreset ({ { Param::algorithm, (double) Algorithm::reverse },
                                                     { Param::sync1, 1 },
                                                     { Param::sync2, 1 },
                                                     { Param::time1, quarterNote },
                                                     { Param::time2, quarterNote / 2 },
                                                     { Param::regen, 50 },
                                                     { Param::mix, 50 } })));
        plugin.prepare (sampleRate);

        auto audio = silence (4, length);
        juce::Random random (7);

        for (int start = 0; start < length; start += sampleRate / 3)
            for (int i = start; i < start + sampleRate / 20; ++i)
                for (const auto channel : { 0, 1 })
                    audio.setSample (channel, i, random.nextFloat() - 0.5f);

        auto channels = audio.getArrayOfWritePointers();
        std::vector<float*> passed (channels, channels + audio.getNumChannels());

        if (GetParam().sharesABuffer)
            passed[1] = passed[0];

        for (int start = 0, call = 0; start < length; ++call)
        {
            const auto callLength =
                inLongCalls ? callLengths[(size_t) call % std::size (callLengths)] : HostedPlugin::blockSize;
            juce::AudioBuffer<float> piece (passed.data(), (int) passed.size(), start,
                                            std::min (callLength, length - start));
            plugin.process (piece, piece.getNumSamples());
            start += piece.getNumSamples();
        }

        return audio;
    }
};

INSTANTIATE_TEST_SUITE_P (Linux, LongBlocks,
                          testing::Values (Host { "vst3", false }, Host { "so", false }, Host { "so", true }),
                          [] (const auto& host)
                          { return std::string (host.param.format) + (host.param.sharesABuffer ? "Shared" : ""); });

TEST_P (LongBlocks, SoundAsTheBlocksThatTheHostAnnounced)
{
    const auto expected = render (false), heard = render (true);
    const auto outputs = GetParam().sharesABuffer ? 1 : 2;

    for (int channel = 0; channel < outputs; ++channel)
    {
        const auto loudest = expected.getMagnitude (channel, 0, length);
        ASSERT_GT (loudest, 0.1f);
        auto worst = 0.0f;

        for (int i = 0; i < length; ++i)
            worst = std::max (worst, std::abs (heard.getSample (channel, i) - expected.getSample (channel, i)));

        EXPECT_LT (worst, loudest * 1.0e-5f) << "channel " << channel;
    }
}
} // namespace
