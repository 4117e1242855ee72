/*
 * Puts saving, importing, exporting and deleting of presets through awkward conditions: links,
 * pipes, sockets, full disks, locked folders, odd names and damaged archives. Most of the work is
 * done by changedBy(), which runs an action and lists the paths in the sandbox that differ
 * afterwards, and by expectRefused(), which demands that the action return false and that the list
 * be empty. The sandbox holds the preset folder and, beside it, an outside folder where sources,
 * exports and a file that must not be touched lie. Limits, attributes and modes have to be lifted
 * again before the next step, so most are held by objects that undo them when they go.
 */
#include "core/PresetFiles.h"
#include "core/SafeFiles.h"
#include "support/PresetSandbox.h"
#include "support/Restrictions.h"
#include "support/SpecialFiles.h"

#include <csignal>
#include <sys/resource.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
using Entries = std::vector<std::pair<const char*, std::string>>;

std::string bytesOf (const juce::ZipFile::Builder& builder)
{
    juce::MemoryOutputStream stream;
    builder.writeToStream (stream, nullptr);
    return { static_cast<const char*> (stream.getData()), stream.getDataSize() };
}

// Entries keep their order, and the same path may occur twice. Compression 0 stores the content as
// it is, 9 packs it hardest. The builder owns the streams, and each stream has its own copy of the
// content.
std::string zipOf (const Entries& entries, int compression = 9)
{
    juce::ZipFile::Builder builder;

    for (const auto& [path, content] : entries)
        builder.addEntry (new juce::MemoryInputStream (content.data(), content.size(), true), compression, utf8 (path),
                          juce::Time::getCurrentTime());

    return bytesOf (builder);
}

/** The archive with the nth entry of its central directory stating a Unix file type: 0xa for a link, 0x2 for a
    character device, 0x1 for a pipe. */
std::string withUnixType (std::string archive, size_t entry, uint32_t type)
{
    // These four bytes open each record of the central directory, so the nth match, counted from
    // 0, is the nth entry, as long as no content contains them.
    auto record = archive.find ("PK\1\2");

    for (size_t i = 0; i < entry; ++i)
        record = archive.find ("PK\1\2", record + 1);

    // The upper 16 bits hold the Unix mode, with the type in the top four and the permissions
    // below: a link, 0xa, gives 0xa1a40000.
    const auto attributes = type << 28 | 0644u << 16;

    // The external attributes lie 38 bytes into the record, lowest byte first.
    for (size_t i = 0; i < 4; ++i)
        archive[record + 38 + i] = (char) (attributes >> (8 * i));

    return archive;
}

/** While this lives, no file can grow beyond a few hundred bytes. */
struct FullDisk
{
    FullDisk()
    {
        getrlimit (RLIMIT_FSIZE, &original);
        // Only the soft limit is lowered. An ordinary process may raise that again up to the hard
        // limit, but could not raise the hard limit itself.
        const rlimit tight { 500, original.rlim_max };
        setrlimit (RLIMIT_FSIZE, &tight);
    }

    ~FullDisk()
    {
        // The limit goes first: with the old handler back and the limit still in place, a long
        // write could end the process.
        setrlimit (RLIMIT_FSIZE, &original);
        std::signal (SIGXFSZ, handler);
    }

    rlimit original {};
    // A write beyond the limit raises SIGXFSZ, which by default ends the process; ignored, it
    // leaves the write to fail with an error, much as on a full disk. As an initialiser this runs
    // before the constructor's body, and so before the limit is set.
    void (*handler) (int) = std::signal (SIGXFSZ, SIG_IGN);
};

struct PresetFiles : PresetSandbox
{
    bool importIntoUser (const std::string& archive, size_t maxBytes = maxImportBytes) const
    {
        return importResultIntoUser (archive, maxBytes).imported;
    }

    ImportResult importResultIntoUser (const std::string& archive, size_t maxBytes = maxImportBytes) const
    {
        // The stream reads the archive's own bytes without a copy, which is enough as it does not
        // outlive this call.
        juce::MemoryInputStream stream (archive.data(), archive.size(), false);
        return importArchive (stream, user, maxBytes);
    }

    juce::File writeArchive (const char* name, const Entries& entries) const
    {
        const auto archive = zipOf (entries);
        const auto file = outside.getChildFile ("./" + utf8 (name));
        file.replaceWithData (archive.data(), archive.size());
        return file;
    }

    // Checks two things at once: that the action reports failure, and that nothing in the sandbox
    // has changed, so a partial result that was left behind fails the test too.
    void expectRefused (const std::function<bool()>& action) const
    {
        EXPECT_THAT (changedBy ([&] { EXPECT_FALSE (action()); }), IsEmpty());
    }

    void expectRefusedOnAFullDisk (const std::function<bool()>& action) const
    {
        expectRefused (
            [&]
            {
                // Lives only as long as the action, so the limit is gone again when the folders
                // are compared.
                const FullDisk disk;
                return action();
            });
    }

    /** What the action returns. It fails the test if it has to be released from waiting on the pipe. */
    bool promptly (const std::function<bool()>& action, const juce::File& pipeItMightOpen) const
    {
        auto result = false;
        EXPECT_TRUE (finishesPromptly ([&] { result = action(); }, pipeItMightOpen)) << "it waited on a pipe";
        return result;
    }

    bool promptly (const std::function<bool()>& action) const { return promptly (action, pipe); }

    /** The paths in the export of User, sorted. */
    std::vector<juce::String> exportedPaths() const
    {
        // Reads what an earlier export of User has left in the outside folder, so a test has to
        // export first.
        const juce::ZipFile archive (outside.getChildFile ("User.zip"));
        std::vector<juce::String> paths;

        for (int i = 0; i < archive.getNumEntries(); ++i)
            paths.push_back (archive.getEntry (i)->filename);

        // Sorted, so that the order in which the file system lists a folder does not matter to the
        // tests.
        std::ranges::sort (paths);
        return paths;
    }

    const juce::File user = at ("User");
    const juce::File defaultPreset = at ("User/Default.twpreset");
    const juce::File pipe = at ("User/Pipe.twpreset"), socket = at ("User/Socket.twpreset");
};
} // namespace

TEST_F (PresetFiles, TypedNamesStayInsideTheFolder)
{
    // Refused are names that are blank, that end in a separator, that have a part starting with a
    // dot, or that climb out of the folder, with slashes of either kind.
    for (const auto* name :
         { "", "  ", "Foo/", "Foo\\", ".", ".hidden", ".Foo/Bar", "../x", "../../x", "a/../../../x", "..\\..\\x" })
        EXPECT_FALSE (presetFileFor (user, name)) << name;

    // A tilde or a leading slash has no special meaning here: "/tmp/x" ends up at tmp/x.twpreset
    // inside User. The extension is added and replaces nothing, so "v1.2" becomes v1.2.twpreset.
    for (const std::string name : { "Foo/Bar", "v1.2", "~", "~/x", "~root/x", "/tmp/x", "Größe 音" })
        EXPECT_EQ (presetFileFor (user, name), at (("User/" + name + ".twpreset").c_str())) << name;
}

TEST_F (PresetFiles, SavesANameThatLooksLikeAHomeFolder)
{
    EXPECT_THAT (changedBy ([&] { EXPECT_TRUE (savePreset (processor, at ("User/~Wobble~.twpreset"))); }),
                 ElementsAre ("HLV/User/~Wobble~.twpreset"));
}

TEST_F (PresetFiles, AFailedSaveLeavesEverythingAsItWas)
{
    // A folder now stands where the preset's file would have to go.
    at ("User/Taken.twpreset").createDirectory();

    expectRefused ([&] { return savePreset (processor, at ("User/Taken.twpreset")); });
    // The folders Foo and Bar do not exist yet; if saving makes them before the write fails, it
    // has to take them away again.
    expectRefusedOnAFullDisk ([&] { return savePreset (processor, at ("User/Foo/Bar/Baz.twpreset")); });
    expectRefusedOnAFullDisk ([&] { return savePreset (processor, defaultPreset); });
    EXPECT_EQ (processor.getPresetName(), "Default");
}

TEST_F (PresetFiles, NothingIsWrittenReadOrDeletedThroughALink)
{
    // Two links, to a folder and to a file, so that one is met on the way to a preset and the
    // other in its very place.
    ASSERT_TRUE (outside.createSymbolicLink (at ("User/Pack"), false));
    ASSERT_TRUE (outside.getChildFile ("secret.twpreset").createSymbolicLink (at ("User/Linked.twpreset"), false));
    // Named after the link: an archive is unpacked into a folder of its own name, which here would
    // be User/Pack and so lead outside.
    const auto archive = writeArchive ("Pack.zip", { { "secret.twpreset", "overwritten" } });
    const auto secret = at ("User/Pack/secret.twpreset");
    const auto source = outside.getChildFile ("Imported.twpreset");
    defaultPreset.copyFileTo (source);

    expectRefused ([&] { return savePreset (processor, secret); });
    expectRefused ([&] { return savePreset (processor, at ("User/Linked.twpreset")); });
    expectRefused ([&] { return importFile (processor, archive, user).imported; });
    expectRefused (
        [&] {
            // Here the link is met inside an entry's path, and the harmless entry before it must
            // not be left behind.
            return importIntoUser (zipOf ({ { "a", "a" }, { "Pack/secret.twpreset", "overwritten" } }));
        });
    expectRefused ([&] { return exportItem (root, secret, sandbox.path).written; });
    expectRefused ([&] { return deleteItem (root, secret); });

    // A selection that is a link, or lies behind one, is no reason to refuse an import: the preset
    // goes to the top of the preset folder instead.
    for (const auto& selection : { at ("User/Pack"), secret })
    {
        EXPECT_THAT (changedBy ([&] { EXPECT_TRUE (importFile (processor, source, selection).imported); }),
                     ElementsAre ("HLV/Imported.twpreset"));
        at ("Imported.twpreset").deleteFile();
    }
}

TEST_F (PresetFiles, DeletingALinkLeavesWhatItLeadsTo)
{
    ASSERT_TRUE (outside.createSymbolicLink (at ("User/Pack"), false));
    ASSERT_TRUE (outside.getChildFile ("secret.twpreset").createSymbolicLink (at ("User/Linked.twpreset"), false));

    // The outside folder is watched too, so anything removed behind the link would appear in the
    // list.
    EXPECT_THAT (changedBy ([&] { EXPECT_TRUE (deleteItem (root, at ("User/Pack"))); }), ElementsAre ("HLV/User/Pack"));
    EXPECT_THAT (changedBy ([&] { EXPECT_TRUE (deleteItem (root, at ("User/Linked.twpreset"))); }),
                 ElementsAre ("HLV/User/Linked.twpreset"));

    // The first deletion took the link, so it is made anew to show that deleting the folder around
    // it does not follow it either.
    ASSERT_TRUE (outside.createSymbolicLink (at ("User/Pack"), false));
    EXPECT_THAT (changedBy ([&] { EXPECT_TRUE (deleteItem (root, user)); }),
                 ElementsAre ("HLV/User", "HLV/User/Default.twpreset", "HLV/User/Pack"));
}

TEST_F (PresetFiles, OnlyWhatIsInsideThePresetFolderCanBeDeleted)
{
    // The preset folder itself does not count as inside, nor do its parent, its neighbour and an
    // empty path.
    for (const auto& item : { root, sandbox.path, outside, juce::File() })
        expectRefused ([&] { return deleteItem (root, item); });
}

//==============================================================================
TEST_F (PresetFiles, ImportLandsBesideTheSelectionOrInThePresetFolder)
{
    // The extension may be in capitals, and only the last one is cut off: the folder is to be
    // called "Pack 1.0".
    const auto archive = writeArchive ("Pack 1.0.ZIP", { { "a", "a" } });

    // A folder receives the import itself and a file passes it to the folder it lies in. With
    // nothing selected, or something that no longer exists, it lands in the preset folder.
    const std::pair<juce::File, std::string> cases[] {
        { user, "HLV/User" },    { defaultPreset, "HLV/User" }, { root, "HLV" },
        { juce::File(), "HLV" }, { at ("Gone/Too"), "HLV" },    { at ("User/Gone.twpreset"), "HLV" },
    };

    for (const auto& [selection, folder] : cases)
    {
        EXPECT_THAT (
            changedBy ([&, item = selection] { EXPECT_TRUE (importFile (processor, archive, item).imported); }),
            ElementsAre (folder + "/Pack 1.0", folder + "/Pack 1.0/a"));

        // Several cases share a target; with the folder still there, the next import would not
        // show up as the same two new paths.
        sandbox.path.getChildFile (folder + "/Pack 1.0").deleteRecursively();
    }
}

TEST_F (PresetFiles, AnImportedPresetIsLoadedAndTakesItsFileName)
{
    const auto source = outside.getChildFile (utf8 ("Süße Echos.twpreset"));
    at ("Factory/18 Grain Cloud.twpreset").copyFileTo (source);

    ASSERT_TRUE (importFile (processor, source, user).imported);

    // The processor starts with the stereo algorithm, so this shows that the import was loaded and
    // not just copied.
    EXPECT_EQ (processor.getAlgorithm(), Algorithm::granular);
    EXPECT_EQ (processor.getPresetName(), utf8 ("Süße Echos"));
    // The closing quote shows that "Echos" ends an attribute, so the new name was also written
    // into the file.
    EXPECT_TRUE (at ("User/Süße Echos.twpreset").loadFileAsString().contains ("Echos\""));
}

TEST_F (PresetFiles, ImportWritesNothingForAFileThatIsRefused)
{
    const auto preset = defaultPreset.loadFileAsString();

    // Each fails in its own way. The first has the right tag but no settings, the second all
    // settings under another tag. Capitals are refused for a preset although an archive may have
    // them. "...zip" without its extension is "..", which as a folder name would mean the parent
    // of the target.
    for (const auto& source : { write (outside.getChildFile ("Default.twpreset"), "<Halvane presetName='Empty'/>"),
                                write (outside.getChildFile ("Tag.twpreset"), preset.replace ("Halvane", "Other")),
                                write (outside.getChildFile ("Capitals.TWPRESET"), preset),
                                write (outside.getChildFile ("Text.zip"), preset), outside.getChildFile ("Missing.zip"),
                                writeArchive ("...zip", { { "a", "a" } }), juce::File() })
        expectRefused ([&] { return importFile (processor, source, root).imported; });
}

TEST_F (PresetFiles, ImportUnpacksFilesAndFoldersInsideTheTarget)
{
    // A closing slash makes an entry a folder even if it is empty, a backslash separates like a
    // slash, and a tilde is an ordinary name. Where a path occurs twice, the later entry wins.
    const auto archive = zipOf ({ { "./Empty/", "" },
                                  { "Dos\\Path", "" },
                                  { "~/home", "x" },
                                  { "Default.twpreset", "first" },
                                  { "Default.twpreset", "second" } });

    EXPECT_THAT (changedBy ([&] { EXPECT_TRUE (importIntoUser (archive)); }),
                 ElementsAre ("HLV/User/Default.twpreset", "HLV/User/Dos", "HLV/User/Dos/Path", "HLV/User/Empty",
                              "HLV/User/~", "HLV/User/~/home"));
    EXPECT_EQ (defaultPreset.loadFileAsString(), "second");
}

TEST_F (PresetFiles, AnArchiveWithAnEntryThatCannotBeImportedAsItStandsIsRefusedWhole)
{
    const auto link = sandbox.path.getChildFile ("link");
    ASSERT_TRUE (outside.createSymbolicLink (link, false));

    juce::ZipFile::Builder withLink;
    // A sound entry comes first, here and in the cases below, so that an import which wrote as it
    // went would be caught with a changed Default.
    withLink.addEntry (new juce::MemoryInputStream ("sound", 5, true), 0, "Default.twpreset", {});
    withLink.addFile (link, 0);

    // A C string cannot carry a zero byte, so a placeholder of the same length is put in and then
    // overwritten. The last match is the name in the central directory, at the end of the archive;
    // the name is expected to be reported only up to the zero.
    auto withNul = zipOf ({ { "Default.twpreset", "sound" }, { "Cut#.twpreset", "x" } });
    withNul[withNul.rfind ("Cut#") + 3] = '\0';

    // Each archive is paired with the entry to be reported, whose backslashes come back as
    // slashes. The name of 256 characters is one more than common file systems take. In the case
    // of "Pack", an entry is marked as a link to /etc and the next would be written through it.
    const std::pair<std::string, std::string> cases[] {
        { zipOf ({ { "Default.twpreset", "sound" }, { "../../../x.twpreset", "x" } }), "../../../x.twpreset" },
        { zipOf ({ { "Default.twpreset", "sound" }, { "a/../../up", "x" } }), "a/../../up" },
        { zipOf ({ { "Default.twpreset", "sound" }, { "..\\..\\up", "x" } }), "../../up" },
        { zipOf ({ { "Default.twpreset", "sound" }, { "/tmp/x.twpreset", "x" } }), "/tmp/x.twpreset" },
        { zipOf ({ { "Default.twpreset", "sound" }, { "\\tmp\\x.twpreset", "x" } }), "/tmp/x.twpreset" },
        { zipOf ({ { "Default.twpreset", "sound" }, { ".../dots", "x" } }), ".../dots" },
        { zipOf ({ { "Default.twpreset", "sound" }, { std::string (256, 'n').c_str(), "x" } }),
          std::string (256, 'n') },
        { withNul, "Cut" },
        { bytesOf (withLink), "link" },
        { withUnixType (zipOf ({ { "Default.twpreset", "sound" }, { "Pack", "/etc" }, { "Pack/x.twpreset", "x" } }), 1,
                        0xa),
          "Pack" },
        { withUnixType (zipOf ({ { "Default.twpreset", "sound" }, { "Device", "" } }), 1, 0x2), "Device" },
        { withUnixType (zipOf ({ { "Default.twpreset", "sound" }, { "Pipe", "" } }), 1, 0x1), "Pipe" },
    };

    for (const auto& [archive, entry] : cases)
    {
        SCOPED_TRACE (entry);
        // Declared out here because expectRefused() passes on only a bool, while the name of the
        // refused entry is needed afterwards.
        ImportResult result;

        expectRefused (
            [&]
            {
                result = importResultIntoUser (archive);
                return result.imported;
            });

        EXPECT_EQ (result.refusedEntry, juce::String (entry));
    }
}

TEST_F (PresetFiles, ImportReadsNamesInTheDosCodePage)
{
    // The byte 0x81 is "ü" in the DOS code page and not valid UTF-8 by itself. It replaces a
    // placeholder of equal length in the central directory, so that no offset in the archive
    // moves.
    auto archive = zipOf ({ { "Gr#n", "x" } });
    archive.replace (archive.rfind ("Gr#n"), 4, "Gr\x81n");

    EXPECT_THAT (changedBy ([&] { importIntoUser (archive); }), ElementsAre ("HLV/User/Grün"));
}

TEST_F (PresetFiles, ImportBoundsWhatItWritesWhateverTheArchiveClaims)
{
    const std::string zeros (600'000, '\0');
    const auto once = zipOf ({ { "a", zeros } });

    auto understated = once;
    // The unpacked size stands 24 bytes into the record, lowest byte first, and now claims 1 byte
    // in place of 600,000. The explicit length of 4 is needed because the literal contains zeros.
    understated.replace (understated.rfind ("PK\1\2") + 24, 4, "\1\0\0\0", 4);

    // Either file would fit by itself, but together they make 1,200,000 bytes against a limit of
    // 1,000,000.
    expectRefused ([&] { return importIntoUser (zipOf ({ { "a", zeros }, { "b", zeros } }), 1'000'000); });
    expectRefused ([&] { return importIntoUser (understated, 100'000); });
    // A hundred entries without any content are refused too, so the limit cannot be a matter of
    // content alone.
    expectRefused ([&] { return importIntoUser (zipOf (Entries (100, { "a/b/c/d/", "" })), 1'000'000); });
    // The same archive, unaltered and within the limit, is taken, which shows that the refusals
    // were not due to its making.
    EXPECT_TRUE (importIntoUser (once, 1'000'000));
}

TEST_F (PresetFiles, ADamagedArchiveNeverYieldsAPartialPreset)
{
    const std::string content = "<Halvane presetName='A preset that must arrive whole or not at all'/>";

    // Stored content shows a flipped bit directly, while in packed content it can upset all that
    // follows, so both are tried.
    for (const auto compression : { 0, 9 })
    {
        const auto sound = zipOf ({ { "Default.twpreset", content } }, compression);

        for (size_t position = 0; position < sound.size(); ++position)
        {
            auto flipped = sound;
            flipped[position] ^= 0x11;

            // At each position the archive is tried once with two bits of that byte flipped and
            // once cut off before it, from an empty archive up to one that lacks its last byte.
            for (const auto& archive : { flipped, sound.substr (0, position) })
            {
                write (defaultPreset, "old");
                // The result is not checked, since damage to, say, a time stamp may do no harm.
                // What counts is that the preset is then either the old one or the whole new one.
                importIntoUser (archive);
                EXPECT_THAT (defaultPreset.loadFileAsString().toStdString(), testing::AnyOf ("old", content))
                    << position;
            }
        }
    }
}

TEST_F (PresetFiles, AnImportThatCannotFinishReplacesNothing)
{
    at ("User/Folder").createDirectory();
    const Entries::value_type first { "Default.twpreset", "new" };
    const auto large = zipOf ({ first, { "Large", std::string (5000, 'x') } });

    // A file would have to take the place of a folder, here one that already exists; in the next
    // line the archive contradicts itself, with "a" as both file and folder.
    expectRefused ([&] { return importIntoUser (zipOf ({ first, { "Folder", "a file" } })); });
    expectRefused ([&] { return importIntoUser (zipOf ({ first, { "a", "a file" }, { "a/b", "inside it" } })); });
    // The 5000 equal bytes pack into very little, but unpacked they exceed the limit of 500, while
    // the first entry by itself would have fitted.
    expectRefusedOnAFullDisk ([&] { return importIntoUser (large); });
}

TEST_F (PresetFiles, AnImportedPresetWhosePlaceIsTakenLeavesTheSound)
{
    const auto source = outside.getChildFile ("Taken.twpreset");
    const auto place = at ("User/Taken.twpreset");
    at ("Factory/18 Grain Cloud.twpreset").copyFileTo (source);

    enum class Taker
    {
        folder,
        aPipe,
        fileThatCannotBeChanged
    };

    for (const auto taker : { Taker::folder, Taker::aPipe, Taker::fileThatCannotBeChanged })
    {
        SCOPED_TRACE ((int) taker);
        // Declared outside the branches, so that the attribute lasts until the import has been
        // tried.
        std::optional<FileAttribute> immutable;

        if (taker == Taker::folder)
            ASSERT_TRUE (place.createDirectory());
        else if (taker == Taker::aPipe)
            ASSERT_TRUE (makePipe (place));
        else if (write (place, "old"); ! immutable.emplace (place, FS_IMMUTABLE_FL).failed().empty())
            GTEST_SKIP() << "a file cannot be made immutable here: " << immutable->failed();

        // In the round with the pipe, opening the place for writing would wait for a reader; the
        // pipe is named so that the helper can release it.
        expectRefused ([&] { return promptly ([&] { return importFile (processor, source, user).imported; }, place); });
        EXPECT_EQ (processor.getAlgorithm(), Algorithm::stereo);
        EXPECT_EQ (processor.getPresetName(), "Default");

        // An immutable file cannot be removed, so the attribute has to go before the place is
        // cleared for the next round.
        immutable.reset();
        removeAll (place);
    }
}

/** Counts the parameter changes that a host is told of. */
struct ParameterChanges : juce::AudioProcessorListener
{
    // Listens from here until it is destroyed, so it must not outlive the processor.
    explicit ParameterChanges (juce::AudioProcessor& watched) : processor (watched) { processor.addListener (this); }
    ~ParameterChanges() override { processor.removeListener (this); }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }

    juce::AudioProcessor& processor;
    int count = 0;
};

TEST (PresetImport, APresetWhoseSaveFailsLeavesTheSoundTheHostAndTheFolderAsTheyWere)
{
    enum class Failure
    {
        fullDisk,
        appendOnlyUser,
        appendOnlyFile
    };

    for (const auto failure : { Failure::fullDisk, Failure::appendOnlyUser, Failure::appendOnlyFile })
    {
        SCOPED_TRACE ((int) failure);
        // Both rigs get the same preset and the same input, but only one is asked to import. Any
        // later difference in sound therefore comes from the failed import.
        Rig refusing (Rig::Start::withBank), twin (Rig::Start::withBank);
        const TemporaryFolder elsewhere;
        const auto presets = refusing.folder.path, user = presets.getChildFile ("User");
        const auto source = elsewhere.path.getChildFile ("Taken.twpreset");
        ASSERT_TRUE (presets.getChildFile ("Factory/18 Grain Cloud.twpreset").copyFileTo (source));

        for (auto* rig : { &refusing, &twin })
            ASSERT_TRUE (rig->processor.setStateFromFile (presets.getChildFile ("Factory/06 Tape Wobble.twpreset")));

        const auto input = Audio::noise (refusing.samples (0.5));
        // Unless the two agree to the last sample beforehand, the comparison at the end would
        // prove nothing. This also fills both with echoes that have to survive the import.
        ASSERT_EQ (refusing.render (input).channels, twin.render (input).channels);

        std::optional<FileAttribute> appendOnly;

        // In an append-only folder a file can be made but not renamed or removed; an append-only
        // file cannot be replaced. So the two make the save fail at different places.
        if (failure == Failure::appendOnlyUser)
            appendOnly.emplace (user, FS_APPEND_FL);
        else if (failure == Failure::appendOnlyFile)
            appendOnly.emplace (PresetSandbox::write (user.getChildFile ("Taken.twpreset"), "old"), FS_APPEND_FL);

        if (appendOnly && ! appendOnly->failed().empty())
            GTEST_SKIP() << "nothing can be made append-only here: " << appendOnly->failed();

        // Taken after the old file and the attribute are in place, so that only what the import
        // does can make a difference.
        const auto before = contentsOf (presets);
        const ParameterChanges host (refusing.processor);

        if (failure == Failure::fullDisk)
        {
            const FullDisk disk;
            EXPECT_FALSE (importFile (refusing.processor, source, user).imported);
        }
        else
        {
            EXPECT_FALSE (importFile (refusing.processor, source, user).imported);
        }

        appendOnly.reset();
        EXPECT_EQ (host.count, 0);
        EXPECT_TRUE (contentsOf (presets) == before) << "nothing is left in the folder, no temporary file either";
        EXPECT_EQ (refusing.processor.getPresetName(), "06 Tape Wobble");

        const auto played = refusing.render (input), untouched = twin.render (input);
        // Two silent outputs would be equal as well, so the twin has to be heard.
        EXPECT_GT (untouched.rms (0), 0.01);
        EXPECT_TRUE (played.channels == untouched.channels)
            << "the refused one plays apart from its twin, by " << untouched.residualDb (played) << " dB";
    }
}

TEST_F (PresetFiles, AnImportReplacesNothingWhereAFolderCannotBeWritten)
{
    write (at ("User/Locked/a.twpreset"), "old");
    // In an immutable folder nothing can be made, renamed or removed.
    const FileAttribute immutable (at ("User/Locked"), FS_IMMUTABLE_FL);

    if (! immutable.failed().empty())
        GTEST_SKIP() << "a folder cannot be made immutable here: " << immutable.failed();

    // In turn a file to replace, a new file, and a new file in a new folder. Each stands between
    // two entries that could be written, so neither what comes before nor what comes after may be
    // left changed.
    for (const auto* locked : { "Locked/a.twpreset", "Locked/new.twpreset", "Locked/New/b.twpreset" })
        expectRefused (
            [&] {
                return importIntoUser (zipOf ({ { "Default.twpreset", "new" }, { locked, "new" }, { "Z", "new" } }));
            });
}

TEST_F (PresetFiles, AnImportChangesNothingWhereAFolderLetsNothingBeRemoved)
{
    write (at ("User/Kept/a.twpreset"), "old");
    write (at ("User/Z.twpreset"), "old");

    // Its files can be written and new ones made, but none can be renamed or removed, which replacing them and taking
    // back a new one take.
    const FileAttribute appendOnly (at ("User/Kept"), FS_APPEND_FL);

    if (! appendOnly.failed().empty())
        GTEST_SKIP() << "a folder cannot be made append-only here: " << appendOnly.failed();

    // Kept/0.twpreset could be made, but not taken away again. For nothing to change, the import
    // has to find out that the folder holds on to its files before it puts one there.
    for (const auto* name : { "Kept/a.twpreset", "Kept/New/b.twpreset" })
        expectRefused (
            [&]
            {
                return importIntoUser (zipOf ({ { "Default.twpreset", "new" },
                                                { "A/new.twpreset", "new" },
                                                { "Kept/0.twpreset", "new" },
                                                { name, "new" },
                                                { "Z.twpreset", "new" } }));
            });
}

//==============================================================================
TEST_F (PresetFiles, AnExportThatCannotReadEverythingNamesWhatAndWritesNothing)
{
    const auto folder = at ("User/Locked"), file = at ("User/Sealed.twpreset");
    write (folder.getChildFile ("a.twpreset"), "a");
    write (file, "b");

    // A folder of mode 0400, 0600 or 0644 can be listed but not entered: what is in it cannot even be told apart.
    const std::pair<juce::File, mode_t> cases[] {
        { folder, 0300 }, { folder, 0400 }, { folder, 0600 }, { folder, 0644 }, { file, 0200 },
    };

    // Mode 0300 is the reverse of those: the folder can be entered but not listed. With 0200 the
    // file can be written but not read.
    for (const auto& [unreadable, mode] : cases)
    {
        SCOPED_TRACE (juce::String::formatted ("%s, mode %o", unreadable.getFileName().toRawUTF8(), (unsigned) mode));
        ASSERT_EQ (chmod (unreadable.getFullPathName().toRawUTF8(), mode), 0);

        // Whether the folder around it or the item itself is exported, the same item has to be
        // named as unreadable.
        for (const auto& item : { user, unreadable })
        {
            ExportResult result;

            expectRefused (
                [&]
                {
                    const HeedFileModes modes; // which root would otherwise read past
                    // Makes sure that the mode really bars the way here, as otherwise the refusal
                    // below would have some other cause.
                    EXPECT_FALSE (unreadable == folder
                                      ? entriesOf (folder)
                                            && kindOf (folder.getChildFile ("a.twpreset")) == FileKind::file
                                      : juce::FileInputStream (file).openedOk());
                    result = exportItem (root, item, outside);
                    return result.written;
                });

            EXPECT_EQ (result.unreadable, unreadable);
        }

        // Gives access back, so that the next case has a single obstacle and the sandbox can be
        // cleared.
        ASSERT_EQ (chmod (unreadable.getFullPathName().toRawUTF8(), 0700), 0);
    }

    // With all modes restored the same export succeeds, so it was the modes that stopped it.
    EXPECT_TRUE (exportItem (root, user, outside).written);
}

TEST_F (PresetFiles, AnExportThatCannotBeWrittenNamesWhereAndChangesNothing)
{
    const auto readOnly = outside.getChildFile ("Read-only"), taken = outside.getChildFile ("Taken");
    const auto immutable = outside.getChildFile ("Immutable"), gone = outside.getChildFile ("Gone");
    ASSERT_TRUE (readOnly.createDirectory() && immutable.createDirectory());

    // Folders stand under the very names that the two exports would get, so the destination can be
    // written but the target cannot be replaced.
    for (const auto& item : { user, defaultPreset })
        ASSERT_TRUE (taken.getChildFile (exportedNameOf (item)).createDirectory());
    ASSERT_EQ (chmod (readOnly.getFullPathName().toRawUTF8(), 0500), 0);

    for (const auto& destination : { readOnly, taken, gone, immutable })
    {
        SCOPED_TRACE (destination.getFileName());
        std::optional<FileAttribute> unchangeable;

        if (destination == immutable && ! unchangeable.emplace (immutable, FS_IMMUTABLE_FL).failed().empty())
            GTEST_SKIP() << "a folder cannot be made immutable here: " << unchangeable->failed();

        for (const auto& item : { user, defaultPreset })
        {
            ExportResult result;

            expectRefused (
                [&]
                {
                    const HeedFileModes modes;
                    result = exportItem (root, item, destination);
                    return result.written;
                });

            // What is named is the file that was to be written, not the folder it was to go into.
            EXPECT_EQ (result.unwritable, destination.getChildFile (exportedNameOf (item)));
            EXPECT_EQ (result.unreadable, std::nullopt);
        }
    }

    chmod (readOnly.getFullPathName().toRawUTF8(), 0700);
}

TEST_F (PresetFiles, ExportStoresEveryFileUnderItsRelativePathAndNoLinks)
{
    // A hidden file belongs in the export like any other, and its folder's name tests the encoding
    // of paths.
    write (at ("User/Sub Földer/.hidden"), "hidden");
    ASSERT_TRUE (outside.createSymbolicLink (at ("User/Folder"), false));
    ASSERT_TRUE (outside.getChildFile ("secret.twpreset").createSymbolicLink (at ("User/file.twpreset"), false));

    EXPECT_THAT (changedBy ([&] { EXPECT_TRUE (exportItem (root, user, outside).written); }),
                 ElementsAre ("Outside/User.zip"));

    EXPECT_THAT (exportedPaths(), ElementsAre ("Default.twpreset", utf8 ("Sub Földer/.hidden")));
}

TEST_F (PresetFiles, ExportReplacesItsTargetOnlyWithACompleteFile)
{
    for (const auto& item : { defaultPreset, user })
    {
        const auto target = write (outside.getChildFile (exportedNameOf (item)), "earlier export");
        // The earlier export has to survive the failure, which it would not if the target were
        // opened and written directly.
        expectRefusedOnAFullDisk ([&] { return exportItem (root, item, outside).written; });

        EXPECT_TRUE (exportItem (root, item, outside).written);
        // The earlier text has only 14 bytes, so the size tells the new file from the old.
        EXPECT_GE (target.getSize(), defaultPreset.getSize());
    }

    // There is no such file in User, and so nothing to export.
    expectRefused ([&] { return exportItem (root, at ("User/secret.twpreset"), outside).written; });
    // Exported into its own folder, the preset would be its own target; it has to stay as it is,
    // whatever the call returns.
    EXPECT_THAT (changedBy ([&] { exportItem (root, defaultPreset, user); }), IsEmpty());
}

TEST_F (PresetFiles, ExportUsesNoNameInTheSharedTemporaryFolder)
{
    const auto name = "halvane-test-" + juce::Uuid().toString();
    // A link lies in the shared temporary folder under the name that the archive will have. If the
    // export put its work there under that name, it would write through the link, and the file
    // outside would appear among the changes.
    const auto planted = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name + ".zip");
    write (root.getChildFile (name + "/a"), "a");
    ASSERT_TRUE (outside.getChildFile ("secret.twpreset").createSymbolicLink (planted, false));

    EXPECT_THAT (changedBy ([&] { exportItem (root, root.getChildFile (name), outside); }),
                 ElementsAre ("Outside/" + name.toStdString() + ".zip"));

    // This lies outside the sandbox, so nothing else here clears it away.
    planted.deleteFile();
}

TEST_F (PresetFiles, ExportAndDeleteGetPastNamesThatAreNotUtf8)
{
    writeForeignNames (user);
    writeForeignNames (at ("User/Sub"));
    // A name beyond ASCII but in proper UTF-8, which has to be exported although its neighbours
    // are left out.
    write (at ("User/Sub/Délai à bande.twpreset"), utf8 ("<Halvane presetName='Délai à bande'/>"));

    EXPECT_THAT (changedBy ([&] { EXPECT_TRUE (exportItem (root, user, outside).written); }),
                 ElementsAre ("Outside/User.zip"));

    EXPECT_THAT (exportedPaths(), ElementsAre ("Default.twpreset", utf8 ("Sub/Délai à bande.twpreset")));

    EXPECT_TRUE (deleteItem (root, at ("User/Sub")));
    EXPECT_TRUE (deleteItem (root, user));
    // Asks the file system directly, so that names which are not UTF-8 cannot hide a folder that
    // is still there.
    EXPECT_FALSE (std::filesystem::exists (pathOf (user)));
}

//==============================================================================
TEST_F (PresetFiles, ExportAndImportReadNoPipeOrSocket)
{
    ASSERT_TRUE (makePipe (pipe) && makeSocket (socket));
    const auto source = outside.getChildFile ("Pack.zip");
    ASSERT_TRUE (makePipe (source));

    // Opening a pipe for reading waits until someone writes to it, so an export that opened each
    // file in turn would hang here.
    EXPECT_THAT (changedBy ([&] { EXPECT_TRUE (promptly ([&] { return exportItem (root, user, outside).written; })); }),
                 ElementsAre ("Outside/User.zip"));

    EXPECT_THAT (exportedPaths(), ElementsAre ("Default.twpreset"));

    // Within a folder they are passed over, but as the item to be exported they are refused.
    for (const auto& item : { pipe, socket })
        expectRefused ([&] { return promptly ([&] { return exportItem (root, item, outside).written; }); });

    // This time the archive itself is the pipe, so it is named as the one to release.
    expectRefused ([&] { return promptly ([&] { return importFile (processor, source, user).imported; }, source); });
}

TEST_F (PresetFiles, NothingIsWrittenOverAPipeOrASocket)
{
    ASSERT_TRUE (makePipe (pipe) && makeSocket (socket));

    // The third name would need the socket to be a folder.
    for (const auto* name : { "Pipe.twpreset", "Socket.twpreset", "Socket.twpreset/inside" })
        expectRefused ([&] { return importIntoUser (zipOf ({ { "a", "a" }, { name, "x" } })); });

    for (const auto& file : { pipe, socket })
        expectRefused ([&] { return savePreset (processor, file); });

    // Their mere presence is no obstacle to an import that leaves them alone.
    const auto beside = zipOf ({ { "a", "a" } });
    EXPECT_THAT (changedBy ([&] { EXPECT_TRUE (importIntoUser (beside)); }), ElementsAre ("HLV/User/a"));
}

TEST_F (PresetFiles, DeletingAFolderTakesItsPipesAndSocketsUnopened)
{
    ASSERT_TRUE (makePipe (pipe) && makeSocket (socket));

    // By themselves they cannot be deleted, whereas the folder below goes together with them.
    for (const auto& item : { pipe, socket })
        expectRefused ([&] { return deleteItem (root, item); });

    EXPECT_THAT (
        changedBy ([&] { EXPECT_TRUE (promptly ([&] { return deleteItem (root, user); })); }),
        ElementsAre ("HLV/User", "HLV/User/Default.twpreset", "HLV/User/Pipe.twpreset", "HLV/User/Socket.twpreset"));
}
