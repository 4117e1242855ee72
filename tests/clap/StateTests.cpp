/*
 * Saves and loads state through the plug-in's CLAP state extension and checks what the host is
 * told of it. A reference instance with settings of its own supplies the state that the tests
 * load. They then read the host's record of rescans, parameter reports and the dirty flag, calling
 * settle() first where a late notice could still arrive.
 */
#include "clap/ClapFixture.h"

namespace clap
{
namespace
{
class ClapState : public ClapFixture
{
protected:
    ClapState()
    {
        reference.set ({ { Param::algorithm, 5 }, { Param::sync1, 1 }, { Param::regen, 75 }, { Param::loop, 1 } });
        reference.processor.setModGain (ModSource::lfo1, Param::mix, 0.5f);
    }

    /** Lets the plug-in say all that it has to say. */
    void settle()
    {
        host.idle();
        host.flush();
    }
};

TEST_F (ClapState, MovesOneByteAtATimeAndIsFollowedByARescan)
{
    const auto state = toString (reference.saveState());
    // Each call of the stream now moves a single byte, so load and save have to go on calling
    // until they are done.
    host.bytesPerCall = 1;

    ASSERT_TRUE (host.loadState (state));
    EXPECT_EQ (host.rescans, abi::HostParams::values | abi::HostParams::texts);
    EXPECT_EQ (valueOf (Param::regen), 0.75);
    EXPECT_EQ (host.saveState(), state);

    settle();
    EXPECT_THAT (host.reports, IsEmpty()) << "a host would record these as automation";
    EXPECT_FALSE (host.dirty);
}

TEST_F (ClapState, IsRefusedWhenEmptyForeignOrCutShort)
{
    juce::MemoryBlock foreign;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (R"(<Other uiWidth="500" uiHeight="250"/>)"), foreign);
    const auto good = toString (reference.saveState()), before = host.saveState();

    for (const auto& state :
         { std::string(), std::string (999, 'x'), toString (foreign), good.substr (0, good.size() / 2) })
    {
        EXPECT_FALSE (host.loadState (state));
        EXPECT_EQ (host.saveState(), before);
    }

    settle();
    EXPECT_EQ (host.rescans, 0u);
}

TEST_F (ClapState, FailsWithItsStream)
{
    const auto& state = host.get<abi::PluginState>();
    const abi::InputStream broken { nullptr, [] (auto...) -> int64_t { return -1; } };
    const abi::OutputStream failing { nullptr, [] (auto...) -> int64_t { return -1; } };
    const abi::OutputStream full { nullptr, [] (auto...) -> int64_t { return 0; } };
    // Claims one byte more than it was asked for; a reader that believed it would run past the end
    // of its buffer.
    const abi::InputStream boastful { nullptr, [] (auto, auto, uint64_t size) { return (int64_t) size + 1; } };

    EXPECT_FALSE (state.load (host.plugin, &broken));
    EXPECT_FALSE (state.load (host.plugin, &boastful)) << "it claims more than there was room for";
    EXPECT_FALSE (state.save (host.plugin, &failing));
    EXPECT_FALSE (state.save (host.plugin, &full));
}

TEST_F (ClapState, TellsTheHostOfAPresetAndOfAModulationEditFromTheEditor)
{
    juce::XmlElement preset ("preset");
    reference.processor.saveStateToXML (preset);
    ASSERT_TRUE (processor->loadStateFromXML (&preset));
    // A refused load by the host comes between the editor's load and its notices, and must not use
    // them up.
    EXPECT_FALSE (host.loadState ("foreign")) << "the editor's load is not the host's";

    settle();
    // Reading resets the record, so the checks after the modulation edit see only what that edit
    // caused.
    EXPECT_EQ (std::exchange (host.rescans, 0), abi::HostParams::values | abi::HostParams::texts);
    EXPECT_TRUE (std::exchange (host.dirty, false));
    EXPECT_THAT (host.reports,
                 testing::Contains (ClapHost::Report { abi::EventHeader::paramValue, idOf (Param::regen), 0.75 }));

    processor->setModGain (ModSource::envelope, Param::regen, -0.25f);
    settle();
    EXPECT_TRUE (host.dirty);
    EXPECT_EQ (host.rescans, 0u);
}
} // namespace
} // namespace clap
