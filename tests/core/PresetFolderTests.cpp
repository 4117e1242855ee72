#include "core/PresetFolder.h"
#include "core/SafeFiles.h"
#include "support/PresetSandbox.h"

namespace
{
constexpr auto markerPath = "Factory/20 Reflector.twpreset";
}

TEST (PresetFolder, ReinstallingGetsPastNamesThatAreNotUtf8)
{
    const Rig rig (Rig::Start::withBank);
    const auto root = rig.folder.path;

    for (const auto* folder : { "User", "Factory" })
        writeForeignNames (root.getChildFile (folder));

    const auto expected = contentsOf (root);

    for (const auto* folder : { "__MACOSX", "__MACOSX/Deeper" })
        writeForeignNames (root.getChildFile (folder));

    for (const auto* path : { markerPath, "Factory/00 Clean Quarters.twpreset" })
        ASSERT_TRUE (root.getChildFile (path).deleteFile());

    const HalvaneAudioProcessor next (root);
    EXPECT_TRUE (contentsOf (root) == expected) << "the bank is whole, the names are kept, and __MACOSX is gone";
}
