#include "allocation/AllocationTrap.h"
#include "clap/ClapHost.h"
#include "hosting/HostedPlugin.h"
#include "hosts/HostFixtures.h"
#include "hosts/RawHosts.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <thread>

namespace
{
// The first round is not counted. In it the audio thread does what it does once: it gets the plug-in's thread-local
// storage, and JUCE's hosting grows its lists of parameter changes to their size.
constexpr int sampleRate = 48000, rounds = 6;
constexpr int blockLengths[] { HostedPlugin::blockSize, 1, 100, HostedPlugin::blockSize };

/** A value for each parameter that changes from round to round, over the whole range and so through every choice. */
float automated (int round, size_t parameter) { return (float) ((parameter * 7 + (size_t) round * 3) % 11) / 10.0f; }

const juce::MemoryBlock& echoState()
{
    static const auto state = toHostState (*echoPreset ({ { Param::regen, 50 } }));
    return state;
}

struct Layout
{
    int inputs, outputs, sidechain; // channels; a sidechain of none is disabled
};

constexpr Layout layouts[] {
    { 1, 1, 0 }, { 1, 1, 1 }, { 1, 1, 2 }, { 1, 2, 0 }, { 1, 2, 1 }, { 1, 2, 2 }, { 2, 2, 0 }, { 2, 2, 1 }, { 2, 2, 2 },
};

/** Those of the layouts whose sidechain has one of the given numbers of channels. */
std::vector<Layout> withSidechainOf (std::initializer_list<int> channels)
{
    std::vector<Layout> chosen;
    std::ranges::copy_if (layouts, std::back_inserter (chosen),
                          [&] (const Layout& layout)
                          { return std::ranges::find (channels, layout.sidechain) != channels.end(); });
    return chosen;
}

std::string nameOf (const testing::TestParamInfo<Layout>& layout)
{
    const auto [inputs, outputs, sidechain] = layout.param;
    return std::to_string (inputs) + "to" + std::to_string (outputs) + "Sidechain" + std::to_string (sidechain);
}

/** The one audio thread of a host, to which the main thread hands a job at a time. */
class AudioThread
{
public:
    AudioThread() : thread ([this] { serve(); }) {}

    ~AudioThread()
    {
        run ({});
        thread.join();
    }

    /** Runs the job there and waits for its end. An empty job ends the thread. */
    void run (std::function<void()> next)
    {
        std::unique_lock lock (mutex);
        job = std::move (next);
        pending = true;
        changed.notify_all();
        changed.wait (lock, [this] { return ! pending; });
    }

private:
    void serve()
    {
        for (auto more = true; more;)
        {
            std::unique_lock lock (mutex);
            changed.wait (lock, [this] { return pending; });
            more = job != nullptr;

            if (more)
                job();

            pending = false;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> job;
    bool pending = false;
    std::thread thread; // the last member, as it uses the others from the start
};

//==============================================================================
/** The built VST3 and VST 2.4, loaded by JUCE's hosting, as a host plays them: on the audio thread, rounds of a few
    blocks under automation of every parameter, and on the main thread a state load between rounds. */
class HostedProcessCall : public testing::TestWithParam<Layout>
{
protected:
    /** The heap calls of every round's blocks, if the plug-in takes the layout. */
    std::optional<int> heapCallsWhilePlaying (const juce::String& extension)
    {
        HostedPlugin plugin (shipped ("linux/Halvane").withFileExtension (extension));
        plugin.setState (echoState());

        if (! setLayout (plugin, extension == "vst3"))
            return std::nullopt;

        plugin.prepare (sampleRate);
        const auto channels = std::max (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
        juce::AudioBuffer<float> audio (channels, HostedPlugin::blockSize);
        juce::MidiBuffer midi;
        juce::Random random (1);
        auto calls = 0;
        auto loudest = 0.0f;

        AudioThread audioThread;

        for (int round = 0; round < rounds; ++round)
        {
            audioThread.run (
                [&]
                {
                    const auto heapCalls = countHeapCallsHere (
                        [&]
                        {
                            for (const auto length : blockLengths)
                            {
                                for (auto* parameter : plugin->getParameters())
                                    parameter->setValue (automated (round, (size_t) parameter->getParameterIndex()));

                                for (int channel = 0; channel < channels; ++channel)
                                    for (int i = 0; i < length; ++i)
                                        audio.setSample (channel, i, random.nextFloat() - 0.5f);

                                juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), channels, length);
                                plugin->processBlock (block, midi);
                                loudest = std::max (loudest, block.getMagnitude (0, length));
                            }
                        });

                    calls += round > 0 ? heapCalls : 0;
                });

            plugin.setState (echoState());
        }

        EXPECT_GT (loudest, 0.0f);
        return calls;
    }

    bool setLayout (HostedPlugin& plugin, bool isVst3) const
    {
        const auto [inputs, outputs, sidechain] = GetParam();

        if (isVst3)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses = { juce::AudioChannelSet::canonicalChannelSet (inputs),
                                  sidechain == 0 ? juce::AudioChannelSet::disabled()
                                                 : juce::AudioChannelSet::canonicalChannelSet (sidechain) };
            layout.outputBuses = { juce::AudioChannelSet::canonicalChannelSet (outputs) };
            return plugin->setBusesLayout (layout) && plugin->getBusesLayout() == layout;
        }

        const auto speakers = [] (int count) -> Vst2::VstSpeakerArrangement {
            return { count == 1 ? Vst2::kSpeakerArrMono : Vst2::kSpeakerArrStereo, count, {} };
        };

        auto in = speakers (inputs), out = speakers (outputs);
        return juce::VSTPluginFormat::dispatcher (plugin.operator->(), Vst2::effSetSpeakerArrangement, 0,
                                                  (juce::pointer_sized_int) &in, &out, 0)
               != 0;
    }
};

class Vst3ProcessCall : public HostedProcessCall
{
};

INSTANTIATE_TEST_SUITE_P (EveryLayout, Vst3ProcessCall, testing::ValuesIn (layouts), nameOf);

TEST_P (Vst3ProcessCall, NeverTouchesTheHeap)
{
    const auto calls = heapCallsWhilePlaying ("vst3");
    ASSERT_TRUE (calls.has_value()) << "the layout is refused";
    EXPECT_EQ (*calls, 0);
}

class Vst2ProcessCall : public HostedProcessCall
{
};

// A VST 2.4 host arranges the main channels alone; the sidechain stays stereo.
INSTANTIATE_TEST_SUITE_P (EveryLayout, Vst2ProcessCall, testing::ValuesIn (withSidechainOf ({ 2 })), nameOf);

TEST_P (Vst2ProcessCall, NeverTouchesTheHeap)
{
    const auto calls = heapCallsWhilePlaying ("so");
    ASSERT_TRUE (calls.has_value()) << "the layout is refused";
    EXPECT_EQ (*calls, 0);
}

// Calls that break the formats' rules get silence or a refusal, and cost the audio thread no heap call either. Each
// is the second call of its thread, as the first gets thread-local storage.
TEST (OutOfContractCall, NeverTouchesTheHeap)
{
    constexpr int length = HostedPlugin::blockSize;
    auto audio = silence (6, length);

    RawVst2Host vst2 (shipped ("linux/Halvane.so"));
    vst2.setState (echoState());
    vst2.resume (sampleRate, length);
    vst2.process (audio, length);
    vst2.suspend();
    EXPECT_EQ (countHeapCallsHere ([&] { vst2.process (audio, length); }), 0) << "a VST 2.4 call while suspended";

    HostedPlugin vst3 (shipped ("linux/Halvane.vst3"));
    vst3.setState (echoState());
    vst3.prepare (sampleRate);
    auto& processor = audioProcessorOf (vst3);

    for (const auto& [withInputs, withOutputs] : { std::pair { true, true }, { false, true }, { true, false } })
    {
        Vst3Call call (audio.getArrayOfWritePointers(), length, withInputs, withOutputs);
        processor.process (call.data);
        EXPECT_EQ (countHeapCallsHere ([&] { processor.process (call.data); }), 0)
            << "a VST3 call " << (withInputs ? "" : "without inputs") << (withOutputs ? "" : "without outputs");
    }
}

//==============================================================================
/** The built CLAP in the test host, which hands every parameter's change to the process call as its event. */
class ClapProcessCall : public testing::TestWithParam<Layout>
{
};

// The sidechain port is stereo, and a host without a sidechain leaves the port out.
INSTANTIATE_TEST_SUITE_P (EveryLayout, ClapProcessCall, testing::ValuesIn (withSidechainOf ({ 0, 2 })), nameOf);

TEST_P (ClapProcessCall, NeverTouchesTheHeap)
{
    const auto [inputs, outputs, sidechain] = GetParam();
    const ClapLibrary library (shipped ("linux/Halvane.clap").getFullPathName().toStdString());
    ClapHost host (library);
    const auto& configs = host.get<clap::abi::PluginPortConfigs>();
    auto selected = false;

    for (uint32_t index = 0; index < configs.count (host.plugin); ++index)
        if (clap::abi::PortConfig config; configs.get (host.plugin, index, &config))
            if ((int) config.numMainInputChannels == inputs && (int) config.numMainOutputChannels == outputs)
                selected = configs.select (host.plugin, config.id);

    ASSERT_TRUE (selected);
    const std::string state (echoState().begin(), echoState().end());
    ASSERT_TRUE (host.loadState (state));
    host.activate (sampleRate, HostedPlugin::blockSize);

    auto calls = 0, blocks = 0, round = 0;
    host.process = [&, process = host.process] (const clap::abi::Process& block)
    {
        int32_t status = 0;
        const auto heapCalls = countHeapCallsHere ([&] { status = process (block); });
        calls += round > 0 ? heapCalls : 0;
        ++blocks;
        return status;
    };

    juce::Random random (1);
    auto loudest = 0.0f;
    AudioThread audioThread;

    for (; round < rounds; ++round)
    {
        for (const auto length : blockLengths)
        {
            ClapHost::Channels input ((size_t) (inputs + sidechain), std::vector<float> ((size_t) length));
            std::vector<ClapHost::Event> events;

            for (auto& channel : input)
                for (auto& sample : channel)
                    sample = random.nextFloat() - 0.5f;

            for (const auto id : allParameters)
                events.push_back (ClapHost::change ((clap::abi::Id) id, automated (round, (size_t) id),
                                                    (uint32_t) events.size() % (uint32_t) length));

            std::ranges::stable_sort (events, {}, [] (const auto& event) { return std::get<0> (event).header.time; });

            audioThread.run (
                [&]
                {
                    for (const auto& channel : host.render (input, events))
                        for (const auto sample : channel)
                            loudest = std::max (loudest, std::abs (sample));
                });
        }

        ASSERT_TRUE (host.loadState (state));
    }

    EXPECT_EQ (blocks, rounds * (int) std::size (blockLengths));
    EXPECT_GT (loudest, 0.0f);
    EXPECT_EQ (calls, 0);
}
} // namespace
