/*
 * Starts plugin instances on a sandboxed preset folder and compares snapshots of its contents from
 * before and after. Constructing a HalvaneAudioProcessor on the root is the step under test, so
 * the instances are not used for anything else. The order matters: prepare the folder, record what
 * must remain, then start an instance, since a snapshot taken at another point would expect other
 * files.
 */
#include "core/PresetFolder.h"
#include "core/SafeFiles.h"
#include "support/PresetSandbox.h"
#include "support/Restrictions.h"

namespace
{
constexpr auto markerPath = "Factory/20 Reflector.twpreset";

/** How a Factory folder may come to refuse the bank's marker. */
enum class Factory
{
    linkedElsewhere,    // the marker deleted there, as the README says to do
    linkedToAGoneDrive, // after an install in a plain Factory: a bank was installed, wherever it is now
    unchangeable
};
} // namespace

TEST (PresetFolder, WhatTheUserDeletesStaysDeletedWhereFactoryCannotTakeTheMarker)
{
    // GTEST_SKIP leaves the whole test, not just one round, so the case that may skip comes last.
    // The trace shows the case as a number, 0 to 2 in the order of the enum.
    for (const auto factoryCase : { Factory::linkedElsewhere, Factory::linkedToAGoneDrive, Factory::unchangeable })
    {
        SCOPED_TRACE ((int) factoryCase);
        const Rig rig (Rig::Start::withBank);
        const TemporaryFolder elsewhere;
        const auto root = rig.folder.path;
        const auto factory = root.getChildFile ("Factory"), moved = elsewhere.path.getChildFile ("Factory");
        // Declared after rig and elsewhere, so it is destroyed before them. The marker is deleted
        // before the flag is set, because Linux refuses to unlink anything in an immutable folder.
        std::optional<FileAttribute> immutable;

        if (factoryCase == Factory::linkedElsewhere)
        {
            ASSERT_TRUE (factory.moveFileTo (moved) && moved.createSymbolicLink (factory, false));
            ASSERT_TRUE (root.getChildFile (markerPath).deleteFile());
        }
        else if (factoryCase == Factory::linkedToAGoneDrive)
        {
            ASSERT_TRUE (removeAll (factory)
                         && elsewhere.path.getChildFile ("Gone/Factory").createSymbolicLink (factory, false));
        }
        else if (root.getChildFile (markerPath).deleteFile();
                 ! immutable.emplace (factory, FS_IMMUTABLE_FL).failed().empty())
        {
            GTEST_SKIP() << "a folder cannot be made immutable here: " << immutable->failed();
        }

        const auto writesTheRest = factoryCase != Factory::linkedToAGoneDrive;
        const char* deleted[] { "User/Default.twpreset", "Designer/Loose Wires/Flat Battery.twpreset" };
        const auto outside = contentsOf (elsewhere.path);
        // Gone before the first instance starts, so its return shows that the rest of the bank was
        // written too.
        ASSERT_TRUE (root.getChildFile (deleted[1]).deleteFile());

        {
            const HalvaneAudioProcessor first (root);
        }

        const auto whole = contentsOf (root);
        EXPECT_EQ (whole.count (deleted[1]), writesTheRest ? 1 : 0) << "whether the first instance writes the rest";
        ASSERT_EQ (whole.count ("hlv_bank.txt"), 1);

        for (const auto* path : deleted)
            root.getChildFile (path).deleteFile();

        const auto kept = contentsOf (root);
        auto keptAndMarked = kept;
        keptAndMarked["hlv_bank.txt"] = whole.at ("hlv_bank.txt");

        // The second round starts from what the first one left, so a file written back at either
        // start shows up.
        for (int instance = 0; instance < 2; ++instance)
        {
            const HalvaneAudioProcessor later (root);
            EXPECT_TRUE (contentsOf (root) == kept) << "instance " << instance << " writes nothing back";
        }

        // Writing through the link would show here, as a marker in the moved Factory or as a new
        // Gone/Factory.
        EXPECT_TRUE (contentsOf (elsewhere.path) == outside);

        ASSERT_TRUE (root.getChildFile ("hlv_bank.txt").deleteFile());
        const HalvaneAudioProcessor afterTheReadme (root);
        EXPECT_TRUE (contentsOf (root) == (writesTheRest ? whole : keptAndMarked))
            << "with that file gone, the next instance writes them back, or only it where Factory leads nowhere";
    }
}

TEST (PresetFolder, ReinstallingGetsPastNamesThatAreNotUtf8)
{
    const Rig rig (Rig::Start::withBank);
    const auto root = rig.folder.path;

    for (const auto* folder : { "User", "Factory" })
        writeForeignNames (root.getChildFile (folder));

    // Taken before __MACOSX is added and the two presets are deleted: this is the state the
    // reinstall has to restore.
    const auto expected = contentsOf (root);

    for (const auto* folder : { "__MACOSX", "__MACOSX/Deeper" })
        writeForeignNames (root.getChildFile (folder));

    for (const auto* path : { markerPath, "Factory/00 Clean Quarters.twpreset" })
        ASSERT_TRUE (root.getChildFile (path).deleteFile());

    const HalvaneAudioProcessor next (root);
    EXPECT_TRUE (contentsOf (root) == expected) << "the bank is whole, the names are kept, and __MACOSX is gone";
}
