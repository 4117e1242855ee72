/*
 * Scans real folders on disk and checks two results: the nodes that come out, with their order and
 * shown names, and the running number that findPreset turns back into a file. Most tests first add
 * files or links to the sandbox, because a PresetTree is expected to show the folder as it was
 * when constructed. Tests that need a known, small set of entries scan the separate folder New,
 * while the others scan the whole bank.
 */
#include "core/PresetTree.h"
#include "support/PresetSandbox.h"
#include "support/SpecialFiles.h"

using testing::ElementsAre;

namespace
{
struct PresetScan : PresetSandbox
{
    // Lists one level only, in the tree's own order. The slash tells a folder from a preset of the
    // same name.
    static std::vector<std::string> namesIn (const juce::ValueTree& node)
    {
        std::vector<std::string> names;

        for (const auto& child : node)
            names.push_back (PresetTree::nameOf (child).toStdString() + (PresetTree::isFolder (child) ? "/" : ""));

        return names;
    }

    // The name goes into the XML unescaped, so it must not contain an apostrophe, an ampersand or
    // a less-than sign.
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

    // Numbers run through the folders in listed order: 84 presets in Designer, 21 in Factory, 1 in
    // User, 106 in all.
    for (int index = 0; index < 84; ++index)
        EXPECT_TRUE (tree.findPreset (index).isAChildOf (at ("Designer"))) << index;

    // Factory file names begin with their own number, so index 84 must give 0 and index 104 must
    // give 20.
    for (int index = 84; index < 105; ++index)
        EXPECT_EQ (tree.findPreset (index).getFileName().getIntValue(), index - 84);

    EXPECT_EQ (tree.findPreset (105), at ("User/Default.twpreset"));
    // An index past either end gives an empty File.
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

    // Names compare as text without regard to case, so 10 comes before 2 and a before B. The
    // underscore (95) follows Z (90) but would precede a small a (97), so this order holds for
    // capitals only. Folders are sorted in among the presets, and an empty presetName is still
    // listed.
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
    // 300,000 elements, none of them closed: a parser that recurses once per element could run out
    // of stack here.
    write (at ("New/nested.twpreset"), juce::String::repeatedString ("<a>", 300'000));

    const PresetTree tree (at ("New"));

    EXPECT_EQ (tree.getPresetCount(), 1);
    EXPECT_THAT (namesIn (tree.getRoot()), ElementsAre ("x/"));
    // Folders are listed down to the third level below the scanned one. z is the third, so it
    // appears, but its preset is neither listed nor counted.
    EXPECT_THAT (namesIn (tree.getRoot().getChild (0).getChild (0)), ElementsAre ("listed", "z/"));
}

TEST_F (PresetScan, LeavesOutPipesAndSockets)
{
    addPreset ("New/listed.twpreset", "listed");
    // Opening a pipe for reading normally blocks until something writes to it, so a scan that
    // tried would hang the test.
    ASSERT_TRUE (makePipe (at ("New/Pipe.twpreset")) && makePipe (at ("New/Pipe")));
    ASSERT_TRUE (makeSocket (at ("New/Socket.twpreset")) && makeSocket (at ("New/Socket")));
    ASSERT_TRUE (at ("New/Pipe").createSymbolicLink (at ("New/Linked.twpreset"), false));

    const PresetTree tree (at ("New"));

    EXPECT_EQ (tree.getPresetCount(), 1);
    EXPECT_THAT (namesIn (tree.getRoot()), ElementsAre ("listed"));
}

TEST_F (PresetScan, ListsLinksAsWhatTheyLeadToAndNoDeeper)
{
    addPreset ("../Outside/Deeper/too deep.twpreset", "too deep");
    ASSERT_TRUE (at ("Factory").createSymbolicLink (at ("Shortcut"), false));
    ASSERT_TRUE (outside.createSymbolicLink (at ("User/Library"), false));
    ASSERT_TRUE (outside.getChildFile ("secret.twpreset").createSymbolicLink (at ("User/Linked.twpreset"), false));
    ASSERT_TRUE (outside.getChildFile ("missing.twpreset").createSymbolicLink (at ("User/Gone.twpreset"), false));

    const PresetTree tree (root);
    const auto user = tree.getRoot().getChild (3);

    EXPECT_THAT (namesIn (tree.getRoot()), ElementsAre ("Designer/", "Factory/", "Shortcut/", "User/"));
    // Factory is a sibling that is no longer being scanned when Shortcut is reached, so its
    // entries are listed a second time.
    EXPECT_EQ (namesIn (tree.getRoot().getChild (2)), namesIn (tree.getRoot().getChild (1)));
    EXPECT_THAT (namesIn (user), ElementsAre ("Default", "Library/", "Secret"));
    EXPECT_THAT (namesIn (user.getChild (1)), ElementsAre ("Deeper/", "Secret"));
    // Library is on the second level and Deeper on the third, where entries end, also on a way
    // through a link.
    EXPECT_EQ (user.getChild (1).getChild (0).getNumChildren(), 0);

    ASSERT_EQ (tree.getPresetCount(), 106 + 21 + 2);
    // Shortcut takes 105 to 125, which moves User/Default to 126. The files keep the path through
    // the link, not that of its target.
    EXPECT_EQ (tree.findPreset (105), at ("Shortcut/00 Clean Quarters.twpreset"));
    EXPECT_EQ (tree.findPreset (127), at ("User/Library/secret.twpreset"));
    EXPECT_EQ (tree.findPreset (128), at ("User/Linked.twpreset"));
}

TEST_F (PresetScan, ALinkBackToAnOpenFolderIsListedWithoutEntries)
{
    const auto moved = outside.getSiblingFile ("Moved");
    // The scan starts at a link to root, and Again leads back through that same link, so comparing
    // path names alone would not reveal the loop.
    ASSERT_TRUE (root.createSymbolicLink (moved, false));
    ASSERT_TRUE (moved.createSymbolicLink (at ("Again"), false));
    ASSERT_TRUE (at ("User").createSymbolicLink (at ("User/Self"), false));

    const PresetTree tree (moved);

    EXPECT_EQ (tree.getPresetCount(), 106);
    EXPECT_THAT (namesIn (tree.getRoot()), ElementsAre ("Again/", "Designer/", "Factory/", "User/"));
    EXPECT_EQ (tree.getRoot().getChild (0).getNumChildren(), 0);
    EXPECT_THAT (namesIn (tree.getRoot().getChild (3)), ElementsAre ("Default", "Self/"));
    EXPECT_EQ (tree.getRoot().getChild (3).getChild (1).getNumChildren(), 0);
}

TEST_F (PresetScan, LeavesOutNamesThatAreNotUtf8)
{
    writeForeignNames (at ("User"));
    writeForeignNames (root);
    // Accented letters in valid UTF-8 must still be listed, which brings the count to 107.
    addPreset ("User/Délai à bande.twpreset", "Délai à bande");

    const PresetTree tree (root);

    EXPECT_THAT (namesIn (tree.getRoot()), ElementsAre ("Designer/", "Factory/", "User/"));
    EXPECT_THAT (namesIn (tree.getRoot().getChild (2)), ElementsAre ("Default", "Délai à bande"));
    EXPECT_EQ (tree.getPresetCount(), 107);
}
