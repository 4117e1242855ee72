/*
 * Plays noise through a CLAP plug-in in the test host and through a plain processor beside it, and
 * takes the two for equal when the residual stays under a threshold. The fixture gives both sides
 * one saved state, and start() prepares them and plays them equal silence. From then on a
 * comparison holds only if both have rendered the same frames, as LFO, envelope and echoes carry
 * over from one render to the next. Tests that look into a process call wrap host.process.
 */
#include "clap/ClapFixture.h"

#include <future>

namespace
{
// Per thread, so that allocations of other threads do not disturb a count.
thread_local int numAllocations = 0;
}

// With the linker's --wrap option a call to the name lands in __wrap_ and the original stays
// reachable as __real_. The comma operator counts first and then returns the original's result.
#define COUNT_CALLS(name, parameters, arguments)                                                                       \
    extern "C" void* __real_##name parameters;                                                                         \
    extern "C" void* __wrap_##name parameters { return ++numAllocations, __real_##name arguments; }

COUNT_CALLS (malloc, (size_t size), (size))
COUNT_CALLS (calloc, (size_t count, size_t size), (count, size))
COUNT_CALLS (realloc, (void* block, size_t size), (block, size))
COUNT_CALLS (_Znwm, (size_t size), (size))

namespace clap
{
namespace
{
/** Both processors with short echoes, which a synced LFO and the sidechain's envelope move, so that every input counts.
 */
class ClapAudio : public ClapFixture
{
protected:
    ClapAudio()
    {
        // The state goes through saving and loading on the reference's side too, so that whatever
        // a round trip does to the values happens to both.
        reference.set ({ { Param::algorithm, (float) Algorithm::stereo },
                         { Param::inputLevel, 90 },
                         { Param::lfo1Sync, 1 },
                         { Param::lfo1Rate, 0.9f },
                         { Param::envelopeSidechain, 1 } });
        reference.setTime (0.01f);
        reference.processor.setModGain (ModSource::lfo1, Param::inputLevel, 0.2f);
        reference.processor.setModGain (ModSource::envelope, Param::mix, 0.5f);

        const auto state = reference.saveState();
        reference.loadState (state);
        host.loadState (toString (state));
        host.transport = ClapHost::playingAt (reference.bpm);
    }

    /** Prepares both, and plays them a while. */
    void start (int blockSize = 256)
    {
        // Equal silence on both sides keeps the LFO and the song position in step. It also lets
        // the reference and the plug-in settle after the loaded state before anything is compared.
        const Audio silence (reference.samples (0.6));
        reference.prepare (48000.0, blockSize);
        reference.render (silence);
        host.activate (48000.0, (uint32_t) blockSize);
        render (silence);
    }

    // Passes two channels and no sidechain. With a mono main input the host uses the first alone:
    // the sidechain port would need channels 2 and 3, so it is left out.
    Audio render (const Audio& main, const std::vector<ClapHost::Event>& events = {})
    {
        return toAudio (host.render ({ main[0], main[1] }, events));
    }

    // Mono output fills just the first channel of the result.
    static Audio toAudio (const ClapHost::Channels& channels)
    {
        Audio audio ((int) channels[0].size());
        std::ranges::copy (channels, audio.channels.begin());
        return audio;
    }

    std::vector<uint32_t> portWidths (bool isInput) const
    {
        const auto& ports = host.get<abi::PluginPorts>();
        std::vector<uint32_t> widths;

        // The number of widths found so far is the index of the next port, and the loop ends when
        // the plug-in refuses an index.
        for (abi::PortInfo port; ports.get (host.plugin, (uint32_t) widths.size(), isInput, &port);)
        {
            EXPECT_EQ (port.flags, widths.empty() ? port.isMain : 0u);
            EXPECT_STREQ (port.name, ! isInput ? "Output" : widths.empty() ? "Input" : "Sidechain");
            EXPECT_STREQ (port.type, port.numChannels == 1 ? "mono" : "stereo");
            widths.push_back (port.numChannels);
        }

        EXPECT_EQ (ports.count (host.plugin, isInput), widths.size());
        return widths;
    }

    // A residual below this, in decibels, counts as the same sound.
    static constexpr double sameDb = -100.0;
    const Audio input = Audio::noise (4096), sidechain = Audio::noise (4096, 0.8f, 2);
};

struct Layout
{
    // The index of a configuration and the main widths expected of it.
    uint32_t index, numInputs, numOutputs;
};

class ClapLayouts : public ClapAudio, public testing::WithParamInterface<std::tuple<Layout, bool>>
{
};

TEST_P (ClapLayouts, SoundAsTheProcessorDoesWithItsSidechain)
{
    const auto& [layout, inPlace] = GetParam();
    const auto& configs = host.get<abi::PluginPortConfigs>();
    abi::PortConfig config;
    ASSERT_EQ (configs.count (host.plugin), 3u);
    ASSERT_TRUE (configs.get (host.plugin, layout.index, &config));
    EXPECT_EQ (config.numMainInputChannels, layout.numInputs);
    EXPECT_EQ (config.numMainOutputChannels, layout.numOutputs);

    // The configuration has to be chosen before start(), which activates the plug-in. The
    // reference then copies the resulting buses.
    ASSERT_TRUE (configs.select (host.plugin, config.id));
    ASSERT_THAT (portWidths (true), ElementsAre (layout.numInputs, 2));
    ASSERT_THAT (portWidths (false), ElementsAre (layout.numOutputs));
    ASSERT_TRUE (reference.processor.setBusesLayout (processor->getBusesLayout()));

    start();
    EXPECT_FALSE (configs.select (host.plugin, (config.id + 1) % 3)) << "ports are frozen while active";

    // A mono layout gets the first noise channel and then the two of the sidechain, three in all.
    ClapHost::Channels channels (input.channels.begin(), input.channels.begin() + layout.numInputs);
    channels.insert (channels.end(), sidechain.channels.begin(), sidechain.channels.end());
    host.inPlace = inPlace;
    // Both sides advance by the same 4096 frames here, so the next comparison again starts from
    // matching states.
    EXPECT_LT (reference.render (input, &sidechain).residualDb (toAudio (host.render (channels))), sameDb);

    // The comparison does hear the sidechain.
    EXPECT_GT (reference.render (input).residualDb (toAudio (host.render (channels))), -20.0);
}

INSTANTIATE_TEST_SUITE_P (
    , ClapLayouts,
    testing::Combine (testing::Values (Layout { 0, 2, 2 }, Layout { 1, 1, 2 }, Layout { 2, 1, 1 }), testing::Bool()));

TEST_F (ClapAudio, TakesAMissingSidechainForSilenceAndABlockLongerThanAnnounced)
{
    start();
    // Plays a sidechain first, so that the envelope is up when the sidechain goes missing. An
    // envelope that merely stayed where it was would differ from the reference.
    host.render ({ input[0], input[1], sidechain[0], sidechain[1] });
    reference.render (input, &sidechain);

    // Both were prepared for 256 frames. The host now cuts the 4096 into four blocks of 1000 and
    // one of 96.
    host.blockSize = 1000;
    EXPECT_LT (reference.render (input).residualDb (render (input)), sameDb);
}

TEST_F (ClapAudio, ChangesOfParameterAndTransportTakeEffectAtTheirFrames)
{
    // The pieces of 300, 101 and 111 frames add up to 512, so the plug-in gets them in a single
    // block with changes at frames 300 and 401, while the reference renders them one by one.
    start (512);
    const auto first = Audio::noise (300), second = Audio::noise (101, 0.25f, 2);
    auto expected = reference.render (first);
    reference.set (Param::inputLevel, 80);
    expected = expected.followedBy (reference.render (second));
    reference.bpm = 177.0;
    reference.ppq = 3.3;
    expected = expected.followedBy (reference.render (Audio::noise (111, 0.25f, 3)));

    const auto actual = render (first.followedBy (second).followedBy (Audio::noise (111, 0.25f, 3)),
                                { change (Param::inputLevel, 0.8, 300), ClapHost::playingAt (177.0, 3.3, 401) });
    EXPECT_LT (expected.residualDb (actual), sameDb);
}

TEST_F (ClapAudio, FollowsTheTransportAndTakesAMissingOneForStoppedAtTheLastTempo)
{
    start();
    host.transport = ClapHost::playingAt (reference.bpm = 93.0, reference.ppq = 17.25);
    EXPECT_LT (reference.render (input).residualDb (render (input)), sameDb);

    // Without a transport the process call gets a null pointer. The reference stops but keeps its
    // 93 bpm.
    host.transport.reset();
    reference.playing = false;
    EXPECT_LT (reference.render (input).residualDb (render (input)), sameDb);

    host.transport = ClapHost::playingAt (50.0, 9.0);
    host.transport->flags = 0; // none of its values may be trusted
    EXPECT_LT (reference.render (input).residualDb (render (input)), sameDb);
}

TEST_F (ClapAudio, ResetForgetsTheEchoes)
{
    start();
    render (input);
    // Silent input that still yields sound proves that there are echoes for the reset to forget.
    EXPECT_GT (render (Audio (256)).peak(), 0.01f);

    host.plugin->reset (host.plugin);
    EXPECT_EQ (render (Audio (4096)).peak(), 0.0f);
}

TEST_F (ClapAudio, IsSilentWhileSuspendedButStillTakesChanges)
{
    start();
    // In place, the output buffer already holds the input, so a plug-in that merely returned early
    // would let the noise through.
    host.inPlace = true;

    processor->suspendProcessing (true);
    EXPECT_EQ (render (input, { change (Param::regen, 0.75, 9) }).peak(), 0.0f);
    EXPECT_EQ (valueOf (Param::regen), 0.75);
    processor->suspendProcessing (false);

    // Declared outside the block that holds the lock. If the assertion fails, the lock is released
    // before the future's destructor waits for the rendering to end.
    std::future<Audio> rendering;
    {
        const juce::ScopedLock lock (processor->getCallbackLock());
        // JUCE's lock is re-entrant, so the rendering needs a thread of its own to meet it as
        // taken.
        rendering = std::async (std::launch::async, [this] { return render (input); });
        ASSERT_EQ (rendering.wait_for (std::chrono::seconds (20)), std::future_status::ready) << "waits for the lock";
    }

    EXPECT_EQ (rendering.get().peak(), 0.0f);
    EXPECT_GT (render (input).peak(), 0.1f);
}

TEST_F (ClapAudio, TheHostTakesForAWriteToAnInputOnlyAChangeOfItsBytes)
{
    start();
    auto withNaN = input;
    withNaN.channels[0][100] = NAN;
    EXPECT_NO_THROW (render (withNaN));

    // The capture copies the old function before the assignment replaces it, so the wrapper can
    // call it.
    host.process = [process = host.process] (const abi::Process& block)
    {
        block.inputs[0].data32[0][100] = 0.0f;
        return process (block);
    };
    EXPECT_THROW (render (withNaN), std::runtime_error);
}

TEST_F (ClapAudio, AllocatesNothingUnderAutomationOfEveryParameter)
{
    const auto beforeActivation = numAllocations;
    start();
    // The host's own buffers allocate during start(), which shows that the wrappers are linked in.
    ASSERT_GT (numAllocations, beforeActivation) << "allocations are not being counted";

    auto allocated = 0;
    host.process = [&, process = host.process] (const abi::Process& block)
    {
        // Measures around the plug-in's call alone, as the host allocates buffers and event lists
        // between calls.
        const auto before = numAllocations;
        const auto status = process (block);
        allocated += numAllocations - before;
        return status;
    };

    // Events come 7 frames apart and so in order of time, up to 37 in a block of 256. The 4096
    // frames hold 585 of them, the last at 4088; later ones would never be sent.
    std::vector<ClapHost::Event> events;

    for (const auto value : { 1.0, 0.0, 4.0 })
        for (const auto id : allParameters)
            events.push_back (change (id, value, (uint32_t) events.size() * 7));

    render (input, events);
    EXPECT_THAT (host.reports, testing::Not (IsEmpty())); // Loop has been switched off on the way
    EXPECT_EQ (allocated, 0);
}
} // namespace
} // namespace clap
