#include "core/PluginProcessor.h"
#include "hosting/HostedPlugin.h"
#include "hosts/HostFixtures.h"

#include <gtest/gtest.h>

namespace
{
/** The VST3 ends the processor's state with a trailer of its own: a zero of 64 bits, its private data (the bypass),
    the data's size in 64 bits and this marker. */
constexpr char marker[] = "JUCEPrivateData";
constexpr size_t markerLength = sizeof (marker) - 1, sizeLength = 8;

/** The shipped VST3 with every parameter away from its default, and the state that it saves so. */
class Vst3State : public testing::Test
{
protected:
    Vst3State()
    {
        HalvaneAudioProcessor source (scratch ("presets"));

        for (const auto id : allParameters)
            source.parameter (id).setValueNotifyingHost ((float) ((int) id % 9 + 1) / 10.0f);

        juce::MemoryBlock state;
        source.getStateInformation (state);
        plugin.setState (state);
        plugin.prepare (48000);
        setBypass (true);
        saved = plugin.getState();
        expected = values();
    }

    /** Those of all parameters but the bypass, which only the trailer holds. */
    std::vector<float> values() const
    {
        std::vector<float> all;

        for (const auto* parameter : plugin->getParameters())
            if (parameter != plugin->getBypassParameter())
                all.push_back (parameter->getValue());

        return all;
    }

    bool isBypassed() const { return plugin->getBypassParameter()->getValue() >= 0.5f; }

    /** The host's change reaches the plug-in with the next block. */
    void setBypass (bool bypassed)
    {
        plugin->getBypassParameter()->setValue (bypassed);
        auto audio = silence (4, HostedPlugin::blockSize);
        plugin.process (audio);
    }

    /** Loads another state first, so that the load under test has something to restore. */
    void load (const juce::MemoryBlock& state)
    {
        plugin.setState (toHostState (*echoPreset()));
        setBypass (false);
        ASSERT_NE (values(), expected);
        plugin.setState (state);
    }

    HostedPlugin plugin { shipped ("linux/Halvane.vst3") };
    juce::MemoryBlock saved;
    std::vector<float> expected;
};

TEST_F (Vst3State, ASoundTrailerRestoresEveryParameterAndTheBypass)
{
    ASSERT_GT (saved.getSize(), markerLength + 2 * sizeLength);
    ASSERT_EQ (std::string (saved.end() - markerLength, saved.end()), marker);

    load (saved);
    EXPECT_EQ (values(), expected);
    EXPECT_TRUE (isBypassed());
}

/** A trailer's size, as a number or as one past the largest size that fits in the block. */
struct Damage
{
    const char* name;
    juce::uint64 size;
    bool beyondTheLargest = false;
};

void PrintTo (const Damage& damage, std::ostream* stream) { *stream << damage.name; }

class DamagedVst3State : public Vst3State, public testing::WithParamInterface<Damage>
{
};

TEST_P (DamagedVst3State, LoadsAsIfThereWereNoTrailer)
{
    auto damaged = saved;
    const auto largest = damaged.getSize() - markerLength - 2 * sizeLength;
    const auto size = juce::ByteOrder::swapIfBigEndian (GetParam().size + (GetParam().beyondTheLargest ? largest : 0));
    damaged.copyFrom (&size, (int) (damaged.getSize() - markerLength - sizeLength), sizeLength);

    load (damaged);
    EXPECT_EQ (values(), expected);
    EXPECT_FALSE (isBypassed());
}

INSTANTIATE_TEST_SUITE_P (, DamagedVst3State,
                          testing::Values (Damage { "Of256", 0x100 }, Damage { "Of64Ki", 0x10000 },
                                           Damage { "OfTheLargestInt", 0x7fffffff },
                                           Damage { "OfMinusOne", ~juce::uint64() },
                                           Damage { "OneMoreThanFits", 1, true },
                                           Damage { "ThatReachesBeforeTheBlock", 9, true }),
                          [] (const auto& damage) { return std::string (damage.param.name); });
} // namespace
