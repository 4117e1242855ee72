#include "editor/presets/PresetViewer.h"
#include "editor/presets/PresetViewerColumn.h"
#include "editor/presets/PresetViewerDeleteModal.h"
#include "editor/presets/SavePanel.h"
#include "support/EditorRig.h"
#include "support/Mouse.h"
#include "support/PresetSandbox.h"
#include "support/Restrictions.h"

#include <set>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{
// These are component IDs, which press() and label() look up, and not positions in a list.
constexpr auto copyButton = "0", pasteButton = "1", importButton = "2", exportButton = "3", deleteButton = "4",
               saveButton = "5";

// Tests run on the message thread themselves, so posted messages and timers wait until a test
// calls this.
void runMessageLoop (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

// Looks at direct children only and keeps their order, on which the column numbers below rest.
template <typename Type>
std::vector<Type*> childrenOf (const juce::Component& parent)
{
    std::vector<Type*> found;

    for (auto* child : parent.getChildren())
        if (auto* match = dynamic_cast<Type*> (child))
            found.push_back (match);

    return found;
}

// The vectors are temporary, but the list belongs to the viewer, so the reference holds until the
// viewer drops that column. A column that is not there makes at() throw instead of reading past
// the end.
juce::ListBox& listIn (const PresetViewer& viewer, size_t column)
{
    return *childrenOf<juce::ListBox> (*childrenOf<PresetViewerColumn> (viewer).at (column)).at (0);
}

// Asks the model and not the painted rows, so rows scrolled out of sight count too.
std::vector<std::string> rowsIn (const PresetViewer& viewer, size_t column)
{
    std::vector<std::string> names;

    for (int row = 0; row < listIn (viewer, column).getModel()->getNumRows(); ++row)
        names.push_back (listIn (viewer, column).getModel()->getNameForRow (row).toStdString());

    return names;
}

/** JUCE's file chooser runs the desktop's dialog program. This one answers as soon as it has been told what. */
class ScriptedDialog
{
public:
    ScriptedDialog()
    {
        const auto program = folder.path.getChildFile ("zenity");
        // The script notes its arguments, waits for a file named answer, prints it and removes it.
        // It also stops waiting once the script itself is gone, so a dialog that nobody answers
        // does not outlive its folder.
        program.replaceWithText ("#!/bin/sh\n"
                                 "cd \"$(dirname \"$0\")\" && echo \"$@\" > arguments\n"
                                 "until [ -e answer ] || [ ! -e \"$0\" ]; do sleep 0.01; done\n"
                                 "cat answer && rm answer\n",
                                 false, false, "\n");
        program.setExecutePermission (true);

        // Being first in the search path, the script is found before an installed zenity. The old
        // path was read by a member initialiser, before this line changes it.
        setenv ("PATH", (folder.path.getFullPathName() + ":" + searchPath).toRawUTF8(), 1);
        // In a KDE session JUCE would prefer kdialog, which the script does not replace.
        unsetenv ("KDE_FULL_SESSION");
    }

    ~ScriptedDialog()
    {
        // JUCE's chooser may move the process to another working folder, so that is put back along
        // with the path. The members are destroyed after this body, hence both are restored before
        // the folder goes.
        setenv ("PATH", searchPath.toRawUTF8(), 1);
        workingFolder.setAsCurrentWorkingDirectory();
    }

    /** No file is a cancel. Returns the dialog's command line once the chooser has had time to hear of the answer. */
    std::string answer (const juce::File& choice) const
    {
        // An empty File has an empty path, so just a line break is written, which the chooser
        // takes as no choice.
        const auto file = folder.path.getChildFile ("answer");
        file.replaceWithText (choice.getFullPathName() + "\n", false, false, "\n");

        // The script removes the answer after printing it, so its disappearance shows that it was
        // read. After 200 rounds of 10 ms the wait is given up, which keeps a test from hanging
        // when no dialog is there to read it.
        for (int i = 0; i < 200 && file.exists(); ++i)
            runMessageLoop (10);

        runMessageLoop (400);
        return folder.path.getChildFile ("arguments").loadFileAsString().toStdString();
    }

private:
    const TemporaryFolder folder;
    const juce::String searchPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    const juce::File workingFolder = juce::File::getCurrentWorkingDirectory();
};

/** Runs the current test again on an X server of its own, whose clipboard is not the user's. True in that run. */
bool isOnPrivateDisplay()
{
    // The variable is set only for the inner run. The outer run starts this program again, returns
    // false and so skips the body of the test, which is executed once, in the inner run.
    if (std::getenv ("HALVANE_PRIVATE_DISPLAY") != nullptr)
        return true;

    const auto& test = *testing::UnitTest::GetInstance()->current_test_info();
    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    // The filter names exactly one test, which is why the output must report 1 test as passed. If
    // the inner run cannot be started, that text is missing and the outer test fails.
    const auto filter = juce::String ("--gtest_filter=") + test.test_suite_name() + "." + test.name();

    juce::ChildProcess run;
    run.start ({ "xvfb-run", "-a", "env", "HALVANE_PRIVATE_DISPLAY=1", program, filter });
    EXPECT_THAT (run.readAllProcessOutput().toStdString(), HasSubstr ("[  PASSED  ] 1 test"));
    return false;
}

struct Browser : PresetSandbox
{
    Browser() { open(); }

    void open()
    {
        // Called again by tests that have changed the preset folder themselves, so that a new
        // viewer lists it.
        viewer = std::make_unique<PresetViewer> (processor);
        viewer->setBounds (0, 36, 900, 261);
        viewer->setVisible (true);
    }

    auto columns() const { return childrenOf<PresetViewerColumn> (*viewer); }
    juce::ListBox& list (size_t column) const { return listIn (*viewer, column); }
    std::vector<std::string> rows (size_t column) const { return rowsIn (*viewer, column); }

    /** Selects a row in each column, from the left. */
    void choose (const std::vector<std::string>& path) const
    {
        // The names are read anew for each column, since a column exists only once the folder to
        // its left has been selected.
        for (size_t column = 0; column < path.size(); ++column)
        {
            const auto names = rows (column);
            // A failed assertion leaves only choose(), not the test that called it, which goes on
            // with the rows selected so far.
            ASSERT_THAT (names, testing::Contains (path[column]));
            list (column).selectRow ((int) (std::ranges::find (names, path[column]) - names.begin()));
        }
    }

    // Null when no such child exists, which is how the tests tell that a panel has been closed.
    template <typename Type>
    Type* shown() const
    {
        const auto found = childrenOf<Type> (*viewer);
        return found.empty() ? nullptr : found.front();
    }

    /** Presses a button of the browser or of the panel that covers it. */
    void press (const char* id) const
    {
        // The browser's own children come first. A panel that covers them is the last child, as
        // JUCE draws children in order, and its buttons are searched next.
        auto* button = viewer->findChildWithID (id);
        button = button != nullptr ? button : viewer->getChildren().getLast()->findChildWithID (id);
        ASSERT_NE (button, nullptr) << id;

        Mouse (*viewer).click (*button);
    }

    juce::String label (const char* id) const { return viewer->findChildWithID (id)->getName(); }

    /** Whether a notice is drawn below the columns. */
    bool noticeShown() const
    {
        // The strip is the lowest 18 pixels. With a height of 261 it starts at 243, just where
        // columns of 225 from y = 18 end, so a highlighted row cannot be taken for a notice.
        const auto image =
            viewer->createComponentSnapshot (viewer->getLocalBounds().withTop (viewer->getHeight() - 18));
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.getPixelColour (x, y) == colorHighlight2)
                    return true;

        return false;
    }
    juce::TextEditor& nameField() const { return *childrenOf<juce::TextEditor> (*shown<SavePanel>()).at (0); }

    void saveAs (const char* name) const
    {
        nameField().setText (utf8 (name));
        press ("COMMIT");
    }

    void set (Param id, float plainValue) const
    {
        processor.parameter (id).setValueNotifyingHost (processor.parameter (id).convertTo0to1 (plainValue));
    }

    // Declared before the viewer and so destroyed after it: the search path is restored only when
    // the viewer and its chooser are gone.
    const ScriptedDialog dialog;
    std::unique_ptr<PresetViewer> viewer;
};
} // namespace

TEST_F (Browser, FoldersOpenColumnsAndPresetsLoad)
{
    EXPECT_THAT (rows (0), ElementsAre ("Designer", "Factory", "User"));

    choose ({ "Designer" });
    // The third row of this folder is a folder as well, as the third column shows.
    list (1).selectRow (2);
    ASSERT_EQ (columns().size(), 3u);
    EXPECT_EQ (columns()[2]->getBounds(), juce::Rectangle (523, 18, 239, 225));

    // A preset opens no column of its own, so the third one has to go.
    choose ({ "Factory", "20 Reflector" });
    EXPECT_EQ (columns().size(), 2u);
    EXPECT_EQ (processor.getPresetName(), "20 Reflector");
    EXPECT_EQ (processor.currentPresetIndex, 104);
    EXPECT_EQ (label (exportButton), "Export Single Preset");
    EXPECT_EQ (label (deleteButton), "Delete Preset");

    // Selecting a folder changes what the buttons act on, but leaves the loaded preset as it is.
    choose ({ "User" });
    EXPECT_THAT (rows (1), ElementsAre ("Default"));
    EXPECT_EQ (processor.getPresetName(), "20 Reflector");
    EXPECT_EQ (label (exportButton), "Export Folder As Zip");
    EXPECT_EQ (label (deleteButton), "Delete Folder");
}

TEST_F (Browser, PaintsOnlyTheRowsThatExist)
{
    choose ({ "User", "Default" });
    const auto image = viewer->createComponentSnapshot (viewer->getLocalBounds());

    // The three points lie in the selected folder's row, in the second column's single row and in
    // the space below it. A ListBox may ask its model to paint row numbers past the last, so that
    // space must keep the background colour.
    EXPECT_EQ (image.getPixelAt (230, 85), colorHighlight1);
    EXPECT_EQ (image.getPixelAt (480, 31), colorHighlight2);
    EXPECT_EQ (image.getPixelAt (480, 58), colorDark1);
}

TEST_F (Browser, AClickReloadsTheSelectedPresetAndADoubleClickCloses)
{
    choose ({ "User", "Default" });
    set (Param::regen, 90.0f);

    Mouse mouse (*viewer);
    const auto& row = *list (1).getComponentAt (20, 10);

    // Press, move and release make a drag, which must not reload the preset: regen stays at 90.
    // The click after it brings back the preset's own 33.
    mouse.press (mouse.centreOf (row));
    mouse.moveBy ({ 5, 0 });
    mouse.release();
    EXPECT_FLOAT_EQ (processor.getPlainValue (Param::regen), 90.0f);

    mouse.click (row);
    EXPECT_FLOAT_EQ (processor.getPlainValue (Param::regen), 33.0f);
    EXPECT_TRUE (viewer->isVisible());

    mouse.doubleClick (row);
    EXPECT_FALSE (viewer->isVisible());
}

TEST_F (Browser, SteppingVisitsEveryPresetAndWrapsAround)
{
    // A step back from the start wraps to the last of the 106 presets, index 105, and the next one
    // reaches 104.
    viewer->incPreset (-1);
    EXPECT_EQ (processor.currentPresetIndex, 105);
    viewer->incPreset (-1);
    EXPECT_EQ (processor.getPresetName(), "20 Reflector");

    choose ({ "User", "Default" });
    std::set<juce::String> visited;

    // The chosen preset is the last, so the first step wraps to 0 and the loop counter equals the
    // expected index.
    for (int index = 0; index < 106; ++index)
    {
        viewer->incPreset (1);
        EXPECT_EQ (processor.currentPresetIndex, index);
        visited.insert (processor.getPresetName());
    }

    // A set drops duplicates, so 106 names mean that no preset was visited twice.
    EXPECT_EQ (visited.size(), 106u);
}

TEST_F (Browser, LinkedFoldersAndPresetsListLoadAndStep)
{
    const auto library = outside.getChildFile ("Library");
    ASSERT_TRUE (library.createDirectory());
    // The file is called Cloud, but the row to choose below is 18 Grain Cloud: presets are listed
    // by the name stored in them.
    ASSERT_TRUE (at ("Factory/18 Grain Cloud.twpreset").copyFileTo (library.getChildFile ("Cloud.twpreset")));
    ASSERT_TRUE (library.createSymbolicLink (at ("Shared"), false));
    ASSERT_TRUE (at ("Factory/01 Slapback.twpreset").createSymbolicLink (at ("User/Slap.twpreset"), false));
    open();

    EXPECT_THAT (rows (0), ElementsAre ("Designer", "Factory", "Shared", "User"));
    choose ({ "Shared", "18 Grain Cloud" });
    EXPECT_EQ (processor.getAlgorithm(), Algorithm::granular);
    // Shared sorts between Factory, which ends at 104, and User. Its preset takes 105, the two in
    // User follow at 106 and 107, and the next step wraps to 0.
    EXPECT_EQ (processor.currentPresetIndex, 105);

    viewer->incPreset (1);
    EXPECT_EQ (processor.getPresetName(), "Default");
    viewer->incPreset (1);
    EXPECT_EQ (processor.getPresetName(), "01 Slapback");
    viewer->incPreset (1);
    EXPECT_EQ (processor.currentPresetIndex, 0);
    for (const auto* name : { "01 Slapback", "Default", "18 Grain Cloud" })
    {
        viewer->incPreset (-1);
        EXPECT_EQ (processor.getPresetName(), name);
    }
}

TEST_F (Browser, TheMixLockKeepsTheMix)
{
    set (Param::mix, 7.0f);
    processor.mixLock = true;
    // The lock has to hold for both ways of loading, by selecting a row and by stepping.
    choose ({ "Factory", "20 Reflector" });
    viewer->incPreset (1);
    EXPECT_FLOAT_EQ (processor.getPlainValue (Param::mix), 7.0f);

    processor.mixLock = false;
    choose ({ "User", "Default" });
    EXPECT_FLOAT_EQ (processor.getPlainValue (Param::mix), 50.0f);
}

TEST_F (Browser, WorksWithoutAPresetFolder)
{
    root.deleteRecursively();
    open();

    // With nothing to step to, both calls must leave the preset name alone.
    viewer->incPreset (1);
    viewer->incPreset (-1);
    EXPECT_EQ (processor.getPresetName(), "Default");

    // Saving has to create the missing preset folder. With no folder selected, the preset lands at
    // the top level.
    press (saveButton);
    saveAs ("First");
    EXPECT_THAT (rows (0), ElementsAre ("First"));
}

//==============================================================================
TEST_F (Browser, SavesIntoANewSubFolder)
{
    choose ({ "User" });
    set (Param::regen, 77.0f);
    press (saveButton);
    // The name comes up highlighted, so that typing replaces it.
    EXPECT_EQ (nameField().getHighlightedText(), "Default");

    // The slash makes a folder inside the selected one, so two paths are new: the folder and the
    // preset in it.
    EXPECT_THAT (changedBy ([&] { saveAs ("Größe 2/Écho 音"); }),
                 ElementsAre ("HLV/User/Größe 2", "HLV/User/Größe 2/Écho 音.twpreset"));
    EXPECT_EQ (shown<SavePanel>(), nullptr);

    // Loading another preset first moves regen away from 77, so the value checked below can only
    // come from the saved file.
    choose ({ "User", "Default" });
    choose ({ "User", "Größe 2", "Écho 音" });
    EXPECT_FLOAT_EQ (processor.getPlainValue (Param::regen), 77.0f);
}

TEST_F (Browser, ReturnSavesOverTheSelectedPresetAndCancelSavesNothing)
{
    choose ({ "Factory", "20 Reflector" });
    set (Param::regen, 77.0f);

    press (saveButton);
    EXPECT_THAT (changedBy ([&] { press ("CANCEL"); }), IsEmpty());
    EXPECT_EQ (shown<SavePanel>(), nullptr);

    press (saveButton);
    // A TextEditor posts Return as a message, so nothing is saved until the loop runs. That is why
    // changedBy wraps the loop and not the key press.
    nameField().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_THAT (changedBy ([] { runMessageLoop (100); }), ElementsAre ("HLV/Factory/20 Reflector.twpreset"));
}

TEST_F (Browser, RandomNamesAreTwoCapitalisedWords)
{
    press (saveButton);
    std::set<juce::String> names;

    for (int i = 0; i < 100; ++i)
    {
        press ("RAND");
        EXPECT_THAT (nameField().getText().toStdString(), testing::MatchesRegex ("[A-Z][a-z-]+ [A-Z][a-z -]+"));
        names.insert (nameField().getText());
    }

    // Names are drawn at random, so up to nine repeats in a hundred are let through.
    EXPECT_GT (names.size(), 90u);

    const auto name = nameField().getText().toStdString();
    // The last name drawn is the one saved, at the top level as no folder is selected.
    EXPECT_THAT (changedBy ([&] { press ("COMMIT"); }), ElementsAre ("HLV/" + name + ".twpreset"));
}

TEST_F (Browser, ANameThatCannotBeSavedKeepsThePanelOpen)
{
    choose ({ "User" });
    press (saveButton);

    // In turn: a path that climbs out of the folder, no name, a folder without a preset name, and
    // an existing preset used as a folder. After each refusal the typed text has to be still
    // there.
    for (const auto* name : { "../../x", "", "Foo/", "Default.twpreset/x" })
    {
        EXPECT_THAT (changedBy ([&] { saveAs (name); }), IsEmpty()) << name;
        ASSERT_NE (shown<SavePanel>(), nullptr) << name;
        EXPECT_EQ (nameField().getText(), name);
    }

    // The same panel must still accept a proper name after the refusals.
    EXPECT_THAT (changedBy ([&] { saveAs ("x"); }), ElementsAre ("HLV/User/x.twpreset"));
}

//==============================================================================
TEST_F (Browser, CopyAndPasteCarryTheSoundAndCloseTheBrowser)
{
    if (! isOnPrivateDisplay())
        return;

    processor.saveStateToFile (at ("User/Écho 音.twpreset"));
    press (copyButton);
    EXPECT_FALSE (viewer->isVisible());

    const auto copied = juce::SystemClipboard::getTextFromClipboard();
    EXPECT_EQ (copied, at ("User/Écho 音.twpreset").loadFileAsString());
    choose ({ "Factory", "18 Grain Cloud" });

    // The check at the top of a pass judges the paste before it, so the empty text and the 900,000
    // characters of unclosed tags must both leave the granular preset in place. The valid text
    // comes last and is judged after the loop.
    for (const auto& text : { juce::String(), juce::String::repeatedString ("<a>", 300'000), copied })
    {
        EXPECT_EQ (processor.getAlgorithm(), Algorithm::granular);
        juce::SystemClipboard::copyTextToClipboard (text);
        press (pasteButton);
        EXPECT_FALSE (viewer->isVisible());
    }

    EXPECT_EQ (processor.getAlgorithm(), Algorithm::stereo);
    EXPECT_EQ (processor.getPresetName(), utf8 ("Écho 音"));
}

TEST_F (Browser, ExportThenImportGivesTheSamePresets)
{
    // The name has a space, a plus sign and characters beyond ASCII, which must survive both the
    // name of the archive and the paths inside it.
    const auto original = at ("Meine Klänge + 音");
    ASSERT_TRUE (at ("Designer").moveFileTo (original));
    open();

    choose ({ "Meine Klänge + 音" });
    press (exportButton);
    EXPECT_THAT (dialog.answer (outside), HasSubstr ("Export to... --directory"));

    // An import goes into the selected folder, so the copy appears in User and can be compared
    // with the original beside it.
    choose ({ "User" });
    press (importButton);
    EXPECT_THAT (dialog.answer (outside.getChildFile (utf8 ("Meine Klänge + 音.zip"))),
                 HasSubstr ("Import Preset Or Zip..."));

    choose ({ "User", "Meine Klänge + 音" });
    EXPECT_TRUE (contentsOf (at ("User/Meine Klänge + 音")) == contentsOf (original));
}

TEST_F (Browser, AnExportThatCannotReadAFolderSaysWhich)
{
    const auto locked = at ("User/Locked");
    write (locked.getChildFile ("a.twpreset"), "<Halvane presetName='a'/>");

    // 0400 lets the folder be listed, not entered.
    for (const mode_t mode : { 0300u, 0400u })
    {
        SCOPED_TRACE (mode);
        ASSERT_EQ (chmod (locked.getFullPathName().toRawUTF8(), mode), 0);

        // A ListBox reports no change when a selected row is selected again. In the second pass
        // User is still selected, with Default chosen in it, so the detour over Designer is what
        // makes the folder the thing to export.
        choose ({ "Designer" });
        choose ({ "User" });
        press (exportButton);
        EXPECT_THAT (changedBy (
                         [&]
                         {
                             const HeedFileModes modes; // which root would otherwise read past
                             dialog.answer (outside);
                         }),
                     IsEmpty());
        EXPECT_EQ (viewer->getNotice(), "'User/Locked' could not be read. Nothing was exported.");
        EXPECT_TRUE (noticeShown());

        // A new selection has to clear the notice, both its text and its drawing.
        choose ({ "User", "Default" });
        EXPECT_EQ (viewer->getNotice(), "");
        EXPECT_FALSE (noticeShown());
        // Gives the folder back its access, so the next pass and the clean-up can get into it.
        chmod (locked.getFullPathName().toRawUTF8(), 0700);
    }
}

TEST_F (Browser, AnExportThatCannotBeWrittenSaysWhere)
{
    // A folder that already bears the archive's name stops the write whatever the user's rights.
    const auto taken = outside.getChildFile ("User.zip");
    ASSERT_TRUE (taken.createDirectory());

    choose ({ "User" });
    press (exportButton);
    EXPECT_THAT (changedBy ([&] { dialog.answer (outside); }), IsEmpty());
    EXPECT_EQ (viewer->getNotice(), "'" + taken.getFullPathName() + "' could not be written. Nothing was exported.");
    EXPECT_TRUE (noticeShown());

    choose ({ "User", "Default" });
    EXPECT_FALSE (noticeShown());
}

TEST_F (Browser, AnArchiveThatIsRefusedSaysForWhichEntry)
{
    juce::ZipFile::Builder builder;

    // The good entry comes first, so an import that checked entries only as it unpacked them would
    // leave Default behind. The 25 passed along is the length of the text in bytes and has to
    // change with it.
    for (const auto* path : { "Default.twpreset", "../../../x.twpreset" })
        builder.addEntry (new juce::MemoryInputStream ("<Halvane presetName='x'/>", 25, true), 0, path, {});

    const auto archive = outside.getChildFile ("Pack.zip");
    juce::FileOutputStream stream (archive);
    ASSERT_TRUE (stream.openedOk() && builder.writeToStream (stream, nullptr));
    // The stream is still open when the browser reads the archive, so its buffer has to reach the
    // disk first.
    stream.flush();

    choose ({ "User" });
    press (importButton);
    EXPECT_THAT (changedBy ([&] { dialog.answer (archive); }), IsEmpty());
    EXPECT_EQ (viewer->getNotice(), "'../../../x.twpreset' in 'Pack.zip' cannot be imported. Nothing was imported.");
    EXPECT_TRUE (noticeShown());
}

TEST_F (Browser, CancelledChoosersWriteNothing)
{
    for (const auto* button : { exportButton, importButton })
    {
        press (button);
        EXPECT_THAT (changedBy ([&] { dialog.answer ({}); }), IsEmpty());
    }
}

TEST_F (Browser, AChooserDoesNothingOnceTheBrowserIsGone)
{
    const auto source = outside.getChildFile ("Late.twpreset");
    at ("User/Default.twpreset").copyFileTo (source);

    press (importButton);
    // Gives the chooser time to start the dialog, so that the viewer goes while a question is
    // still open.
    runMessageLoop (200);
    viewer.reset();

    EXPECT_THAT (changedBy ([&] { dialog.answer (source); }), IsEmpty());
}

TEST_F (Browser, OpensListsExportsAndDeletesBesideNamesThatAreNotUtf8)
{
    // Names that are not UTF-8 are put on two levels, since listing, export and deletion all go
    // down into subfolders.
    writeForeignNames (at ("User"));
    writeForeignNames (at ("User/Sub"));
    write (at ("User/Sub/Délai à bande.twpreset"), utf8 ("<Halvane presetName='Délai à bande'/>"));

    OpenEditor opened (processor); // which lists the preset folder, as in a host
    const auto& shown = opened.find<PresetViewer>();
    EXPECT_THAT (rowsIn (shown, 0), ElementsAre ("Designer", "Factory", "User"));
    // Rows are selected by number here, as this viewer belongs to the opened editor and the
    // fixture's choose() works on its own.
    listIn (shown, 0).selectRow (2);
    EXPECT_THAT (rowsIn (shown, 1), ElementsAre ("Default", "Sub"));
    listIn (shown, 1).selectRow (1);
    EXPECT_THAT (rowsIn (shown, 2), ElementsAre ("Délai à bande"));

    open();
    choose ({ "User" });
    press (exportButton);
    EXPECT_THAT (changedBy ([&] { dialog.answer (outside); }), ElementsAre ("Outside/User.zip"));
    // Two entries, for the two presets listed above: the foreign names are left out of the
    // archive.
    EXPECT_EQ (juce::ZipFile (outside.getChildFile ("User.zip")).getNumEntries(), 2);

    press (deleteButton);
    press ("Do It!");
    EXPECT_THAT (rows (0), ElementsAre ("Designer", "Factory"));
    // The row's disappearance would not prove it: the folder can be removed only if the names that
    // are not listed go as well.
    EXPECT_FALSE (std::filesystem::exists (at ("User").getFullPathName().toStdString()));
}

//==============================================================================
TEST_F (Browser, DeletesAPresetOnlyAfterConfirmation)
{
    choose ({ "Factory", "01 Slapback" });
    press (deleteButton);
    EXPECT_EQ (shown<PresetViewerDeleteModal>()->question, "Delete preset '01 Slapback'?");
    EXPECT_THAT (changedBy ([&] { press ("Cancel"); }), IsEmpty());
    EXPECT_EQ (shown<PresetViewerDeleteModal>(), nullptr);

    press (deleteButton);
    EXPECT_THAT (changedBy ([&] { press ("Do It!"); }), ElementsAre ("HLV/Factory/01 Slapback.twpreset"));
    EXPECT_EQ (shown<PresetViewerDeleteModal>(), nullptr);

    // Of 106 presets 105 are left, so the step back wraps to index 104.
    viewer->incPreset (-1);
    EXPECT_EQ (processor.currentPresetIndex, 104);
}

TEST_F (Browser, NamesAFolderInFullBeforeDeletingIt)
{
    // The dot in the folder's name must not be taken for the start of a file extension, or the
    // question would show a shortened name.
    write (at ("Päck 1.5/Sub/a.twpreset"), "<Halvane/>");
    open();
    choose ({ "Päck 1.5" });

    press (deleteButton);
    EXPECT_EQ (shown<PresetViewerDeleteModal>()->question, utf8 ("Delete the folder 'Päck 1.5' and all its contents?"));

    press ("Do It!");
    EXPECT_THAT (rows (0), ElementsAre ("Designer", "Factory", "User"));
}

TEST_F (Browser, DeletesALinkButNotWhatItLeadsToAndSavesNothingThroughIt)
{
    ASSERT_TRUE (outside.createSymbolicLink (at ("Shared"), false));
    open();
    choose ({ "Shared" });

    press (saveButton);
    // A refused save leaves its panel open and covering the browser, so it has to be cancelled
    // before the delete button is pressed.
    EXPECT_THAT (changedBy ([&] { saveAs ("x"); }), IsEmpty());
    press ("CANCEL");

    press (deleteButton);
    ASSERT_NE (shown<PresetViewerDeleteModal>(), nullptr);
    EXPECT_EQ (shown<PresetViewerDeleteModal>()->question, "Delete the link 'Shared'? What it leads to is kept.");
    // changedBy watches the outside folder too, so the link as the only change shows that what it
    // leads to was kept.
    EXPECT_THAT (changedBy ([&] { press ("Do It!"); }), ElementsAre ("HLV/Shared"));
    EXPECT_THAT (rows (0), ElementsAre ("Designer", "Factory", "User"));
}

TEST_F (Browser, AFailedDeletionKeepsTheDialogOpen)
{
    choose ({ "User", "Default" });
    press (deleteButton);

    // Between question and confirmation the folder is swapped for a link to it. The path asked
    // about still leads to the preset, but now through a link, and the deletion must refuse it.
    ASSERT_TRUE (at ("User").moveFileTo (outside.getChildFile ("User")));
    ASSERT_TRUE (outside.getChildFile ("User").createSymbolicLink (at ("User"), false));

    EXPECT_THAT (changedBy ([&] { press ("Do It!"); }), IsEmpty());
    EXPECT_NE (shown<PresetViewerDeleteModal>(), nullptr);
}

TEST_F (Browser, OffersNoDeletionWithNothingSelected)
{
    press (deleteButton);
    EXPECT_EQ (shown<PresetViewerDeleteModal>(), nullptr);

    // A selection that has been taken back must count as none.
    choose ({ "User" });
    list (0).deselectAllRows();
    press (deleteButton);
    EXPECT_EQ (shown<PresetViewerDeleteModal>(), nullptr);
}
