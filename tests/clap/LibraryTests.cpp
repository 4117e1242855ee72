/*
 * Tests the built library from outside, through its entry, its factory and the extensions of its
 * instances. Each test loads the library for itself and drops it at the end, with the host
 * declared after the library so that the instance goes first. The last test depends on this, as it
 * checks that nothing stays loaded or open.
 */
#include "clap/ClapHost.h"
#include "parameters/ParameterIds.h"
#include "support/ShownTexts.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace clap
{
namespace
{
TEST (ClapLibrary, OffersOnePlugInWithItsIdentity)
{
    const ClapLibrary library (HALVANE_CLAP);
    const auto& factory = *library.factory;
    EXPECT_EQ (library.entry->getFactory ("other"), nullptr);
    EXPECT_EQ (factory.count (&factory), 1u);
    EXPECT_EQ (factory.getDescriptor (&factory, 1), nullptr);

    const auto& descriptor = *factory.getDescriptor (&factory, 0);
    EXPECT_STREQ (descriptor.id, "com.tarnwell.halvane");
    EXPECT_STREQ (descriptor.name, "Halvane");
    EXPECT_STREQ (descriptor.vendor, "Tarnwell, Inc.");
    EXPECT_STREQ (descriptor.version, "1.0.10");
    EXPECT_STREQ (descriptor.features[0], "audio-effect");
    EXPECT_STREQ (descriptor.features[1], "delay");
    EXPECT_EQ (descriptor.features[2], nullptr);

    const abi::Host unused {};
    // The id is the right one with a character added, so a comparison of the beginning alone would
    // wrongly accept it.
    EXPECT_EQ (factory.create (&factory, &unused, "com.tarnwell.halvane2"), nullptr);

    const ClapHost host (library);
    EXPECT_EQ (host.plugin->getExtension (host.plugin, "clap.note-ports"), nullptr);
}

TEST (ClapLibrary, RingsForTenSecondsOrForEverWithLoopAndTellsTheHostWhenThatChanges)
{
    const ClapLibrary library (HALVANE_CLAP);
    ClapHost host (library);
    host.activate (48000.0);

    const auto tail = [&] { return host.get<abi::PluginTail>().getFrames (host.plugin); };
    const ClapHost::Channels silence { std::vector<float> (host.blockSize), std::vector<float> (host.blockSize) };
    // Ten seconds at 48000 frames per second.
    EXPECT_EQ (tail(), 480000u);

    for (const auto loop : { 1.0, 0.0 })
    {
        // The change lies at frame 10, inside a call of process, so the notice must be counted
        // under true. Turning the loop on brings that count to 1, and turning it off again to 2.
        host.render (silence, { ClapHost::change ((abi::Id) Param::loop, loop, 10) });
        EXPECT_EQ (tail(), loop > 0 ? abi::PluginTail::endless : 480000u);
        EXPECT_EQ (host.tailChanges[true], loop > 0 ? 1u : 2u);
    }

    // A block in which the tail stays the same must not tell the host again.
    host.render (silence);
    EXPECT_EQ (host.tailChanges[true], 2u);
    EXPECT_EQ (host.tailChanges[false], 0u) << "only on the audio thread";
}

TEST (ClapLibrary, ReadsBackEveryTextThatItShowsAndRefusesOthers)
{
    const ClapLibrary library (HALVANE_CLAP);
    ClapHost host (library);
    const auto& params = host.get<abi::PluginParams>();

    std::map<abi::Id, abi::ParamInfo> infos;

    // The size of the map serves as the next index, which works because each id is new; getInfo
    // ends the loop by failing past the last one.
    for (abi::ParamInfo info; params.getInfo (host.plugin, (uint32_t) infos.size(), &info);)
        infos[info.id] = info;

    ASSERT_EQ (infos.size(), 108u);
    juce::StringArray misread, readNonsense;
    const auto cases = shownTexts();

    for (const auto& shown : cases)
    {
        const auto id = (abi::Id) shown.id;
        const auto& info = infos[id];
        const auto stepped = (info.flags & abi::ParamInfo::isStepped) != 0;
        // Stepped values are rounded to whole steps from the minimum. In a range from 1 to 16, a
        // normalised 0.5 gives 7.5, rounded to 8, and so the value 9.
        const auto span = (info.maxValue - info.minValue) * shown.normalised;
        const auto value = info.minValue + (stepped ? std::round (span) : span);

        // With its switch on, the parameter shows its synced texts. The switch goes back below,
        // before the next case.
        if (shown.syncedBy)
            host.flush ({ ClapHost::change ((abi::Id) *shown.syncedBy, 1) });

        const auto text = host.getText (id, value);
        auto read = -1.0;

        // Compares texts and not values, since a text is rounded and many values can share it.
        if (! params.textToValue (host.plugin, id, text.c_str(), &read) || host.getText (id, read) != text)
            misread.add (shown.describe (text) + " reads as " + juce::String (read));

        for (const auto* typed : nonsense)
            if (params.textToValue (host.plugin, id, typed, &read))
                readNonsense.add (shown.describe (typed));

        if (shown.syncedBy)
            host.flush ({ ClapHost::change ((abi::Id) *shown.syncedBy, 0) });
    }

    // Failures are gathered and reported together, cut to 2000 characters, so one run shows the
    // pattern.
    EXPECT_EQ (misread.size(), 0) << "of " << cases.size() << ", such as\n"
                                  << misread.joinIntoString ("\n").substring (0, 2000);
    EXPECT_EQ (readNonsense.size(), 0) << "of " << cases.size() * std::size (nonsense) << ", such as\n"
                                       << readNonsense.joinIntoString ("\n").substring (0, 2000);
}

TEST (ClapLibrary, WorksInABareHostAndLeavesNothingBehind)
{
    // Listing the folder opens a descriptor itself, but does so in both counts, and the comparison
    // stays fair.
    const auto count = [] (const char* folder)
    { return std::distance (std::filesystem::directory_iterator (folder), {}); };
    const auto descriptorsBefore = count ("/proc/self/fd");

    // The second round loads the library again after it has been unloaded.
    for (int round = 0; round < 2; ++round)
    {
        {
            const ClapLibrary library (HALVANE_CLAP);
            // The host lacks all five of these extensions, so the plug-in must cope without them
            // in each call below.
            ClapHost host (library, { abi::HostParams::id, abi::HostState::id, abi::HostTimers::id, abi::HostFds::id,
                                      abi::HostTail::id });
            host.activate();
            EXPECT_TRUE (host.loadState (host.saveState()));
            // One frame of 0.5 in two channels goes in, and some of it must come out at once, even
            // with a parameter changing at that frame.
            EXPECT_GT (host.render ({ { 0.5f }, { 0.5f } }, { ClapHost::change ((abi::Id) Param::sync1, 1.0) })[0][0],
                       0.1f);
            host.idle();
        }

        // RTLD_NOLOAD loads nothing and finds a library only if it is still in memory. The scope
        // above has ended by now, so null is expected.
        EXPECT_EQ (dlopen (HALVANE_CLAP, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library has not been unloaded";
        EXPECT_EQ (count ("/proc/self/fd"), descriptorsBefore);
    }
}
} // namespace
} // namespace clap
