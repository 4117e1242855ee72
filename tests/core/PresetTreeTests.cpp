#include "core/PresetTree.h"
#include "support/PresetSandbox.h"

using testing::ElementsAre;

namespace
{
struct PresetScan : PresetSandbox
{
    static std::vector<std::string> namesIn (const juce::ValueTree& node)
    {
        std::vector<std::string> names;

        for (const auto& child : node)
            names.push_back (PresetTree::nameOf (child).toStdString() + (PresetTree::isFolder (child) ? "/" : ""));

        return names;
    }

    void addPreset (const char* path, const char* name)
    {
        write (at (path), "<Any presetName='" + utf8 (name) + "'/>");
    }
};
} // namespace

TEST_F (PresetScan, NumbersTheBankDepthFirst)
{
    processor.saveGlobals();
    const PresetTree tree (root);

    EXPECT_THAT (namesIn (tree.getRoot()), ElementsAre ("Designer/", "Factory/", "User/"));
    ASSERT_EQ (tree.getPresetCount(), 106);

    for (int index = 0; index < 84; ++index)
        EXPECT_TRUE (tree.findPreset (index).isAChildOf (at ("Designer"))) << index;

    for (int index = 84; index < 105; ++index)
        EXPECT_EQ (tree.findPreset (index).getFileName().getIntValue(), index - 84);

    EXPECT_EQ (tree.findPreset (105), at ("User/Default.twpreset"));
    EXPECT_EQ (tree.findPreset (106), juce::File());
    EXPECT_EQ (tree.findPreset (-1), juce::File());
}

TEST_F (PresetScan, SortsByFileNameAndShowsThePresetName)
{
    addPreset ("New/_.twpreset", "underscore");
    addPreset ("New/Z.TWPRESET", "Zwölf Töne");
    addPreset ("New/B.twpreset/inner.twpreset", "inner");
    addPreset ("New/a.twpreset", "");
    addPreset ("New/2.twpreset", "two");
    addPreset ("New/10.twpreset", "ten");

    EXPECT_THAT (namesIn (PresetTree (at ("New")).getRoot()),
                 ElementsAre ("ten", "two", "", "B.twpreset/", "Zwölf Töne", "underscore"));
}

TEST_F (PresetScan, LeavesOutWhatIsHiddenUnreadableOrTooDeep)
{
    addPreset ("New/.hidden.twpreset", "hidden");
    addPreset ("New/other.xml", "other");
    addPreset ("New/x/y/listed.twpreset", "listed");
    addPreset ("New/x/y/z/too deep.twpreset", "too deep");
    write (at ("New/broken.twpreset"), "<Halvane");
    write (at ("New/nested.twpreset"), juce::String::repeatedString ("<a>", 300'000));

    const PresetTree tree (at ("New"));

    EXPECT_EQ (tree.getPresetCount(), 1);
    EXPECT_THAT (namesIn (tree.getRoot()), ElementsAre ("x/"));
    EXPECT_THAT (namesIn (tree.getRoot().getChild (0).getChild (0)), ElementsAre ("listed", "z/"));
}

TEST_F (PresetScan, FollowsNoLinksButThePresetFolderMayBeOne)
{
    ASSERT_TRUE (outside.createSymbolicLink (at ("User/Folder"), false));
    ASSERT_TRUE (outside.getChildFile ("secret.twpreset").createSymbolicLink (at ("User/file.twpreset"), false));
    ASSERT_TRUE (root.createSymbolicLink (outside.getSiblingFile ("Moved"), false));

    EXPECT_EQ (PresetTree (outside.getSiblingFile ("Moved")).getPresetCount(), 106);
}
