#include "support/ForeignNames.h"
#include "support/PresetSandbox.h"

#include <juce_core/juce_core.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <string>

// Under AddressSanitizer a String that is copied longer than it was measured is an overflow; elsewhere it shows as a
// size that differs from what it holds.
TEST (ForeignText, MakesAStringOfWhatItMeasured)
{
    for (const auto& [what, bytes] : foreignNames)
    {
        const std::string terminated (bytes);
        const juce::String text (juce::CharPointer_UTF8 (terminated.c_str()));
        const auto* held = text.toRawUTF8();

        EXPECT_EQ (text.getNumBytesAsUTF8(), std::strlen (held)) << what;
        EXPECT_EQ (juce::String (juce::CharPointer_UTF8 (held)), text) << what << ": the same text read again";
    }
}

//==============================================================================
/** A folder that holds every foreign name as a file and as a folder, and a few names that are UTF-8. */
class ForeignNamesInAFolder : public testing::Test
{
protected:
    ForeignNamesInAFolder()
    {
        writeForeignNames (folder.path);
        writeForeignNames (folder.path.getChildFile ("Dossier"));

        for (const auto* name : { "Plain.twpreset", "D\xc3\xa9lai.twpreset", "Dossier/inside.twpreset" })
            PresetSandbox::write (folder.path.getChildFile (utf8 (name)), "<Halvane/>");
    }

    /** The files' paths, relative to the folder. */
    static std::vector<std::string> namesOf (const juce::Array<juce::File>& files, const juce::File& folder)
    {
        std::vector<std::string> names;

        for (const auto& file : files)
            names.push_back (file.getRelativePathFrom (folder).toStdString());

        return names;
    }

    const std::vector<std::string> listable { "D\xc3\xa9lai.twpreset", "Dossier", "Dossier/inside.twpreset",
                                              "Plain.twpreset" };
    const TemporaryFolder folder;
};

// JUCE's own file chooser shows a folder through these listings. A name that is not UTF-8 showed there mangled, and
// no path made from what it showed leads to the entry.
TEST_F (ForeignNamesInAFolder, AreLeftOutOfJucesListings)
{
    EXPECT_THAT (namesOf (folder.path.findChildFiles (juce::File::findFilesAndDirectories, true), folder.path),
                 testing::UnorderedElementsAreArray (listable));

    juce::Array<juce::File> iterated;

    for (const auto& entry :
         juce::RangedDirectoryIterator (folder.path, true, "*", juce::File::findFilesAndDirectories))
        iterated.add (entry.getFile());

    EXPECT_THAT (namesOf (iterated, folder.path), testing::UnorderedElementsAreArray (listable));
}

TEST_F (ForeignNamesInAFolder, AreLeftOutOfTheChoosersList)
{
    juce::TimeSliceThread thread ("listing");
    thread.startThread();
    juce::DirectoryContentsList list (nullptr, thread);
    list.setDirectory (folder.path, true, true);

    for (int waited = 0; list.isStillLoading() && waited < 10000; waited += 10)
        juce::Thread::sleep (10);

    ASSERT_FALSE (list.isStillLoading());
    juce::Array<juce::File> shown;

    for (int i = 0; i < list.getNumFiles(); ++i)
        shown.add (list.getFile (i));

    EXPECT_THAT (namesOf (shown, folder.path),
                 testing::UnorderedElementsAre ("D\xc3\xa9lai.twpreset", "Dossier", "Plain.twpreset"));
}
