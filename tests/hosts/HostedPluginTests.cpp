/*
 * Loads the shipped VST3 and VST 2.4 through JUCE's hosting and checks what a host sees and hears
 * of them. The fixture sets the plug-in to one wet echo and keeps a processor of the test's own
 * beside it, which finds the parameters and gives the expected values. Tests of sound change a
 * setting, send a click through and judge the echo by the position and height of its peak. Where
 * JUCE's host does not ask, or answers in the plug-in's place, they turn to the VST 2.4 dispatcher
 * or the raw VST3 controller. A parameter change reaches the VST3 with a processed block, so a
 * result that depends on one needs a block first.
 */
#include "core/PluginProcessor.h"
#include "hosting/HostedPlugin.h"
#include "hosts/HostFixtures.h"
#include "hosts/RawHosts.h"
#include "support/ShownTexts.h"

#include <gtest/gtest.h>

namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffectx.h>
}

namespace
{
// Serves both as the sample rate and as a length in samples.
constexpr int second = 48000;
// 0.25 s at 48,000 Hz, so 12,000 samples.
constexpr int echoDelay = (int) (echoSeconds * second);
constexpr const char* vst3Module = "linux/Halvane.vst3/Contents/x86_64-linux/Halvane.so";

/** The shipped VST3 or VST 2.4, set to one wet echo. */
class InHost : public testing::TestWithParam<const char*>
{
protected:
    InHost() { plugin.setState (toHostState (*echoPreset())); }

    static bool isVst3() { return juce::String (GetParam()) == "vst3"; }

    /** Hosts list the parameters in another order than that of their IDs. */
    juce::AudioProcessorParameter& hosted (Param id) const
    {
        // The reference turns the ID into a position in the list, which holds for the hosted
        // plug-in as long as both list their parameters in the same order. The VST3's additional
        // bypass must not shift them.
        return *plugin->getParameters()[reference.parameter (id).getParameterIndex()];
    }

    /** For what JUCE's VST 2.4 host does not ask by itself. */
    bool dispatch (int opcode, int index, juce::pointer_sized_int value, void* pointer) const
    {
        // Keeps only whether the answer was other than zero. A test that needs the number itself
        // has to call the dispatcher directly.
        return juce::VSTPluginFormat::dispatcher (plugin.operator->(), opcode, index, value, pointer, 0) != 0;
    }

    // The VST3 has its bypass as a parameter, while the VST 2.4 is told by an opcode of its own.
    void setBypass (bool bypassed)
    {
        constexpr int opcodeOfRealHosts = 44; // JUCE's host shares the plug-in's headers, and so any mistake in them

        if (isVst3())
            plugin->getBypassParameter()->setValue (bypassed);
        else
            dispatch (opcodeOfRealHosts, 0, bypassed, nullptr);
    }

    // Returns whether the plug-in accepts the layout. It releases the plug-in's resources first,
    // so the plug-in must be prepared again before it plays, as answerToClick does.
    bool setMainChannels (int inputs, int outputs)
    {
        plugin->releaseResources();

        if (isVst3())
        {
            // Starts from the current layout and changes the main buses alone, so that the
            // sidechain stays as it is.
            auto layout = plugin->getBusesLayout();
            layout.getChannelSet (true, 0) = juce::AudioChannelSet::canonicalChannelSet (inputs);
            layout.getChannelSet (false, 0) = juce::AudioChannelSet::canonicalChannelSet (outputs);
            return plugin->setBusesLayout (layout);
        }

        const auto speakers = [] (int channels) -> Vst2::VstSpeakerArrangement {
            return { channels == 1 ? Vst2::kSpeakerArrMono : Vst2::kSpeakerArrStereo, channels, {} };
        };

        auto in = speakers (inputs), out = speakers (outputs);
        // The input arrangement travels as the integer argument and the output arrangement as the
        // pointer. Both live on the stack, which is enough for the length of the call.
        return dispatch (Vst2::effSetSpeakerArrangement, 0, (juce::pointer_sized_int) &in, &out);
    }

    /** A second of output for a click on the first channel, over a steady sidechain. */
    juce::AudioBuffer<float> answerToClick (float sidechainLevel = 0)
    {
        // Channels 0 and 1 carry the main input and afterwards the output, channels 2 and 3 the
        // sidechain.
        auto audio = silence (4, second);
        audio.setSample (0, 0, 0.5f);

        for (const auto channel : { 2, 3 })
            std::fill_n (audio.getWritePointer (channel), second, sidechainLevel);

        plugin.prepare (second);
        // Comes after preparing and before the click, so that the delay lines have settled on
        // their times. Otherwise the echo of a click on the very first sample could come at the
        // wrong moment.
        plugin.countIn();
        plugin.process (audio);
        return audio;
    }

    // The test's parameter is the file's extension, which gives linux/Halvane.vst3 or
    // linux/Halvane.so.
    HostedPlugin plugin { shipped ("linux/Halvane").withFileExtension (GetParam()) };
    HalvaneAudioProcessor reference { scratch ("presets") };
};

INSTANTIATE_TEST_SUITE_P (Linux, InHost, testing::Values ("vst3", "so"), [] (auto& test) { return test.param; });

TEST_P (InHost, ShowsItsIdentityAndBuses)
{
    const auto description = plugin->getPluginDescription();
    EXPECT_EQ (description.name, "Halvane");
    EXPECT_EQ (description.manufacturerName, "Tarnwell, Inc.");
    EXPECT_EQ (description.category, isVst3() ? "Fx|Delay" : "Effect");
    EXPECT_EQ (description.version, isVst3() ? "1.0.10" : "1.0.10.0");

    if (! isVst3())
    {
        // Reads the four characters with the first in the highest byte, which gives 0x484C5631.
        EXPECT_EQ ((juce::uint32) description.uniqueId, juce::ByteOrder::bigEndianInt ("HLV1"));
    }

    EXPECT_FALSE (plugin->acceptsMidi() || plugin->producesMidi());
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_TRUE (plugin->hasEditor());

    const auto stereo = juce::AudioChannelSet::stereo();
    // The inner parentheses keep the macro from splitting its argument at the commas between the
    // braces. It asserts, as the lines below dereference the buses that it finds.
    ASSERT_TRUE (plugin->getBusesLayout() == (juce::AudioProcessor::BusesLayout { { stereo, stereo }, { stereo } }));
    EXPECT_TRUE (plugin->getBus (true, 0)->getName().startsWith ("Input"));
    EXPECT_TRUE (plugin->getBus (true, 1)->getName().startsWith ("Sidechain"));
    EXPECT_TRUE (plugin->getBus (false, 0)->getName().startsWith ("Output"));
}

TEST_P (InHost, ShowsEveryParameterAsTheProcessorHasIt)
{
    ASSERT_EQ (plugin->getParameters().size(), isVst3() ? 108 + 1 : 108); // VST3 adds its bypass
    // The same preset that the fixture gave the plug-in, so the values below must agree exactly.
    reference.loadStateFromXML (echoPreset().get());

    for (const auto id : allParameters)
    {
        const juce::AudioProcessorParameter& own = reference.parameter (id);
        SCOPED_TRACE (own.getName (100));
        EXPECT_EQ (hosted (id).getName (100).trim(), own.getName (100).trim());
        EXPECT_EQ (hosted (id).getLabel(), own.getLabel());
        EXPECT_EQ (hosted (id).getValue(), own.getValue());
        EXPECT_EQ (hosted (id).getCurrentValueAsText().trim(), own.getCurrentValueAsText().trim());
        EXPECT_TRUE (hosted (id).isAutomatable());

        // VST 2.4 has no call that tells a host a parameter's default.
        if (isVst3())
        {
            EXPECT_EQ (hosted (id).getDefaultValue(), own.getDefaultValue());
        }
    }
}

TEST_P (InHost, EchoesOnTimeInEveryLayout)
{
    for (const auto& [inputs, outputs] : { std::pair { 1, 1 }, { 1, 2 }, { 2, 2 } })
    {
        SCOPED_TRACE (testing::Message() << inputs << " to " << outputs);
        ASSERT_TRUE (setMainChannels (inputs, outputs));
        const auto audio = answerToClick();

        for (int channel = 0; channel < outputs; ++channel)
        {
            // The click is on the left input alone and Stereo keeps its lines apart, so the right
            // output must stay silent. A mono input feeds both outputs, and both must then echo.
            if (inputs == 2 && channel == 1)
            {
                EXPECT_LT (audio.getMagnitude (channel, 0, second), 1.0e-4f);
                continue;
            }

            EXPECT_NEAR (peakPosition (audio, channel), echoDelay, 2);
            EXPECT_GT (audio.getMagnitude (channel, 0, second), 0.1f);
        }
    }

    EXPECT_FALSE (setMainChannels (2, 1));
}

TEST_P (InHost, SyncedTimeFollowsTheTransport)
{
    constexpr double quarterNote = 8.0 / 17;
    plugin.setState (toHostState (*echoPreset ({ { Param::sync1, 1 }, { Param::time1, quarterNote } })));
    plugin.beatsPerMinute = 100;
    // At 100 beats a minute a quarter note lasts 60 / 100 = 0.6 s, or 28,800 samples, far from the
    // 12,000 of the unsynced time.
    EXPECT_NEAR (peakPosition (answerToClick(), 0), 0.6 * second, 2);
}

TEST_P (InHost, BypassPassesTheInputUntouched)
{
    ASSERT_NE (plugin->getBypassParameter(), nullptr);

    setBypass (true);
    const auto dry = answerToClick();
    // The click must come out exactly as it went in, on the same sample, with nothing after it:
    // neither an echo nor a rounding error passes.
    EXPECT_EQ (dry.getSample (0, 0), 0.5f);
    EXPECT_EQ (dry.getMagnitude (0, 1, second - 1), 0);

    setBypass (false);
    EXPECT_NEAR (peakPosition (answerToClick(), 0), echoDelay, 2);
}

TEST_P (InHost, SidechainReachesTheEnvelopeFollower)
{
    const auto echoLevel = [this] (bool listening, float sidechainLevel)
    {
        const auto ducker = echoPreset ({ { Param::envelopeSidechain, listening } });
        // A negative gain from the envelope follower to the output level: the louder the signal it
        // follows, the quieter the echo.
        connect (*ducker, Param::outputLevel, 0, -1);
        plugin.setState (toHostState (*ducker));
        return answerToClick (sidechainLevel).getMagnitude (0, 0, second);
    };

    EXPECT_GT (echoLevel (true, 0), 0.1f);
    EXPECT_LT (echoLevel (true, 0.5f), 0.01f);
    // The same loud sidechain with the switch off must leave the echo alone, which shows that the
    // ducking above came through the sidechain.
    EXPECT_GT (echoLevel (false, 0.5f), 0.1f);
}

TEST_P (InHost, ReadsBackEveryTextThatItShowsAndNoOther)
{
    std::unique_ptr<RawVst3Controller> controller; // JUCE's hosting answers for the plug-in where it refuses a text

    if (isVst3())
        controller = std::make_unique<RawVst3Controller> (plugin, shipped (vst3Module));

    // As a host hands over what a user typed into its field: whether the plug-in read it.
    const auto type = [&] (juce::AudioProcessorParameter& parameter, const juce::String& text)
    {
        if (! isVst3())
        {
            auto typed = text.toStdString();
            return dispatch (Vst2::effString2Parameter, parameter.getParameterIndex(), 0, typed.data());
        }

        Steinberg::Vst::String128 typed {};
        // The limit is in bytes and not in characters, hence sizeof.
        text.copyToUTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (typed), sizeof (typed));
        Steinberg::Vst::ParamValue value = -1;
        const auto tag = controller->tagAt (parameter.getParameterIndex());

        if ((*controller)->getParamValueByString (tag, typed, value) != Steinberg::kResultTrue)
            return false;

        // The VST3 controller only translates the text into a value, and setting it is left to the
        // host. The VST 2.4 sets the parameter itself as it reads the text.
        parameter.setValue ((float) value);
        return true;
    };

    juce::StringArray misread, readNonsense;
    const auto cases = shownTexts();

    for (const auto& shown : cases)
    {
        // The sync switch decides what the parameter shows, so it is on before the text is taken,
        // and off again at the end for the cases that follow.
        if (shown.syncedBy)
            hosted (*shown.syncedBy).setValue (1.0f);

        auto& parameter = hosted (shown.id);
        parameter.setValue (shown.normalised);
        const auto text = parameter.getCurrentValueAsText();
        // Moves to the far end of the range: from 0.3 to 1, from 0.7 to 0.
        parameter.setValue (shown.normalised < 0.5f ? 1.0f : 0.0f); // so that a text that is not read shows

        // Compares texts and not values, since a text may be rounder than the value it was taken
        // from.
        if (! type (parameter, text) || parameter.getCurrentValueAsText() != text)
            misread.add (shown.describe (text) + " shows \"" + parameter.getCurrentValueAsText() + "\"");

        for (const auto* typed : nonsense)
        {
            parameter.setValue (shown.normalised);
            const auto before = parameter.getValue();

            // Refusing is not enough: the value must not have moved either. It is set anew for
            // each text, so that one failure does not carry into the next.
            if (type (parameter, typed) || parameter.getValue() != before)
                readNonsense.add (shown.describe (typed));
        }

        if (shown.syncedBy)
            hosted (*shown.syncedBy).setValue (0.0f);
    }

    EXPECT_EQ (misread.size(), 0) << "of " << cases.size() << ", such as\n"
                                  << misread.joinIntoString ("\n").substring (0, 2000);
    EXPECT_EQ (readNonsense.size(), 0) << "of " << cases.size() * std::size (nonsense) << ", such as\n"
                                       << readNonsense.joinIntoString ("\n").substring (0, 2000);
}

TEST_P (InHost, RingsForTenSecondsOrForEverWithLoop)
{
    constexpr int getTailSizeOfRealHosts = 52;
    auto audio = silence (4, HostedPlugin::blockSize);
    plugin.prepare (second);

    // Loop goes off again at the end, to show that the endless tail does not stick.
    for (const auto loop : { 0.0f, 1.0f, 0.0f })
    {
        hosted (Param::loop).setValue (loop);
        plugin.process (audio); // which brings the VST3 its change
        EXPECT_EQ (plugin->getTailLengthSeconds(), loop > 0 ? std::numeric_limits<double>::infinity() : 10.0);

        if (! isVst3())
        {
            // Asks the dispatcher directly, as the number matters here. The VST 2.4 gives its tail
            // in samples: 10 s are 480,000, and the largest 32-bit integer stands for an endless
            // one.
            EXPECT_EQ (
                juce::VSTPluginFormat::dispatcher (plugin.operator->(), getTailSizeOfRealHosts, 0, 0, nullptr, 0),
                loop > 0 ? std::numeric_limits<juce::int32>::max() : 10 * second);
        }
    }

    struct Flags : juce::ExtensionsVisitor
    {
        // Called for a VST 2.4 only. With the VST3 the flags stay 0.
        void visitVSTClient (const VSTClient& client) override
        {
            flags = reinterpret_cast<Vst2::AEffect*> (client.getAEffectPtr())->flags; // which JUCE declares elsewhere
        }

        decltype (Vst2::AEffect::flags) flags = 0;
    } vst2;

    plugin->getExtensions (vst2);
    EXPECT_EQ (vst2.flags & Vst2::effFlagsNoSoundInStop, 0) << "which tells a host that nothing sounds once stopped";
}

// JUCE's VST3 host hands a block's outgoing changes to the plug-in's controller alone, where a test cannot see them.
using InVstHost = InHost;
// The alias gives the same fixture a second suite name, so that these tests can run with the VST
// 2.4 alone.
INSTANTIATE_TEST_SUITE_P (Linux, InVstHost, testing::Values ("so"), [] (auto& test) { return test.param; });

TEST_P (InVstHost, IsToldThatItsOwnSwitchTurnedLoopOff)
{
    struct Ear : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float value) override { heard = value; }
        void parameterGestureChanged (int, bool) override {}
        // Starts at -1, which no normalised value can be, so a 0 at the end can only have been
        // heard. It is atomic, as a listener may be called from another thread.
        std::atomic<float> heard { -1 };
    } ear;

    auto audio = silence (4, HostedPlugin::blockSize);
    plugin.prepare (second);
    hosted (Param::loop).setValue (1);
    plugin.process (audio);

    // Listens only once Loop is on and processed, so that what it hears comes from the change of
    // algorithm. The listener is removed before it goes out of scope, as the plug-in outlives it.
    hosted (Param::loop).addListener (&ear);
    hosted (Param::algorithm).setValue (1);
    plugin.process (audio);
    hosted (Param::loop).removeListener (&ear);

    EXPECT_EQ (ear.heard, 0);
}

// JUCE's VST3 client tells its host of no change that a tail makes, so only the VST 2.4 host hears one.
TEST_P (InVstHost, IsToldWhenLoopChangesTheTail)
{
    struct Ear : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++heard; }
        int heard = 0;
    } ear;

    // Runs the message loop in slices of 10 ms until a change is heard or the time is up. It
    // counts from its own start, so earlier changes do not satisfy it.
    const auto listen = [&] (int milliseconds)
    {
        const auto before = ear.heard;

        for (int waited = 0; waited < milliseconds && ear.heard == before; waited += 10)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return ear.heard > before;
    };

    plugin->addListener (&ear);
    listen (500); // to what the fixture's state load has set off

    for (const auto loop : { 1.0f, 0.0f })
    {
        // No block is processed here: the notice has to arrive through the message loop alone.
        hosted (Param::loop).setValue (loop);
        EXPECT_TRUE (listen (2000)) << "Loop " << loop;
    }

    hosted (Param::regen).setValue (0.5f);
    // The counter-check: a parameter that leaves the reported tail as it is must not set off a
    // notice. Passing takes the full half second.
    EXPECT_FALSE (listen (500));

    plugin->removeListener (&ear);
}
} // namespace
