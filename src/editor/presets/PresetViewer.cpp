/*
 * Browses the preset folder in columns and runs six actions on the item chosen last. A choice
 * travels from a column's callback to itemSelected, which records its path and then either opens a
 * further column or loads the preset. Import, save and deletion end in makeNewTree, which rebuilds
 * the tree and leaves only the root's column. Choosers and panels finish later, through callbacks,
 * and messages about import and export go into the notice that paint draws below the columns.
 */
#include "editor/presets/PresetViewer.h"

#include "core/GuardedXml.h"
#include "core/PluginProcessor.h"
#include "core/PresetFiles.h"
#include "editor/presets/PresetViewerColumn.h"
#include "editor/presets/PresetViewerDeleteModal.h"
#include "editor/presets/SavePanel.h"

namespace
{
// Listed by button number, in the same order as the actions in the constructor; the two have to be
// changed together.
constexpr const char* buttonString[] { "Copy To Clipboard",    "Paste From Clipboard", "Import Preset / Zip",
                                       "Export Folder As Zip", "Delete Folder",        "Save Preset" };

/** The buttons whose labels follow the selection. */
constexpr size_t exportButton = 3, deleteButton = 4;
} // namespace

PresetViewer::PresetViewer (HalvaneAudioProcessor& processorToUse)
    : processor (processorToUse), selectedPath (processor.presetFolder)
{
    constexpr std::array actions { &PresetViewer::copyToClipboard, &PresetViewer::pasteFromClipboard,
                                   &PresetViewer::chooseImport,    &PresetViewer::chooseExport,
                                   &PresetViewer::confirmDelete,   &PresetViewer::showSavePanel };
    makeNewTree();

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i].setComponentID (juce::String (i));
        buttons[i].setName (buttonString[i]);
        buttons[i].onClick = std::bind_front (actions[i], this);
        addAndMakeVisible (buttons[i]);
    }
}

// Defined here because the header only declares the column, modal and panel classes, and their
// owners need the complete types to delete them.
PresetViewer::~PresetViewer() = default;

// Steps by number through the presets of the tree. With five presets, +1 from 4 gives 5 and wraps
// to 0, and -1 from 0 wraps to 4.
void PresetViewer::incPreset (int delta)
{
    const auto count = presetTree.getPresetCount();
    const auto next = processor.currentPresetIndex + delta;

    processor.currentPresetIndex = next >= count ? 0 : next < 0 ? count - 1 : next;
    processor.setStateFromFile (presetTree.findPreset (processor.currentPresetIndex));
}

void PresetViewer::paint (juce::Graphics& g)
{
    g.fillAll (colorDark1);
    g.setFont (1.5f * unit);

    for (const auto& button : buttons)
    {
        const auto area = button.getBounds().toFloat().reduced (0.2f * unit);

        g.setColour (textColourFor (button));
        // The label is the button's name, so renaming a button in itemSelected takes a repaint of
        // the viewer to show.
        g.drawText (button.getName(), area, juce::Justification::centred);
        g.setColour (withAlphaByte (colorLight2, 0x80));

        // A separator goes under each button but the last, which is recognised by its address.
        if (&button != &buttons.back())
            g.drawLine ({ area.getBottomLeft(), area.getBottomRight() }, 0.1f * unit);
    }

    // Spans the six sevenths of the width that three columns take, in the two units that resized
    // keeps free below them.
    const auto belowColumns =
        juce::Rectangle ((float) getWidth() * 6.0f / 7.0f, 2.0f * unit).withBottomY ((float) getHeight());
    g.setColour (colorHighlight2);
    g.drawText (notice, belowColumns.reduced (unit, 0.0f), juce::Justification::centredLeft);
}

void PresetViewer::resized()
{
    // Three columns of two sevenths each fill the width up to the buttons, which take most of the
    // last seventh.
    const auto seventh = (float) getWidth() / 7.0f;
    const auto height = (float) getHeight();

    juce::Rectangle slot (2.0f * seventh, height);

    for (auto* column : columns)
    {
        // Set before the bounds, since the column's resized() derives its row height from the
        // unit.
        column->unit = unit;
        column->setBounds (slot.reduced (unit, 2.0f * unit).toNearestInt());
        slot.setX (slot.getRight());
    }

    // With a height of 290 and a unit of 10, each of the six buttons gets 45 pixels, and together
    // they reach from 15 to 285.
    const auto buttonHeight = (height - 2.0f * unit) / (float) buttons.size();

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto top = 1.5f * unit + (float) i * buttonHeight;
        buttons[i].setBounds (juce::Rectangle (6.0f * seventh, top, 0.9f * seventh, buttonHeight).toNearestInt());
    }
}

//==============================================================================
void PresetViewer::makeNewTree()
{
    presetTree = PresetTree (processor.presetFolder);
    // An old number could mean another preset in the new tree, so counting starts over.
    processor.currentPresetIndex = 0;

    columns.clear();
    openColumn (presetTree.getRoot());
}

void PresetViewer::openColumn (const juce::ValueTree& node)
{
    auto column = std::make_unique<PresetViewerColumn> (node);
    // The size is read before the column is added, so it equals the position that the column is
    // about to take.
    column->onItemSelected = [this, index = columns.size()] (const auto& item) { itemSelected (item, index); };
    column->onDoubleClick = [this] { setVisible (false); };

    addAndMakeVisible (columns.add (std::move (column)));
    // The viewer's own size has not changed, so without this call the new column would get neither
    // unit nor bounds.
    resized();
}

void PresetViewer::itemSelected (const juce::ValueTree& item, int column)
{
    const auto isFolder = PresetTree::isFolder (item);
    selectedPath = PresetTree::fileOf (item);
    notice.clear();

    if (isFolder)
    {
        // Removes the columns to the right of the one clicked, never that one, whose callback is
        // still running. With three open, a choice in column 0 removes 3 - 1 = 2, and the folder
        // then opens as column 1.
        columns.removeLast (columns.size() - (column + 1));
        openColumn (item);
    }
    else
    {
        processor.setStateFromFile (selectedPath);
        // Lets incPreset continue from the preset just chosen.
        processor.currentPresetIndex = PresetTree::indexOf (item);
    }

    buttons[exportButton].setName (isFolder ? buttonString[exportButton] : "Export Single Preset");
    buttons[deleteButton].setName (isFolder ? buttonString[deleteButton] : "Delete Preset");
    repaint();
}

//==============================================================================
void PresetViewer::copyToClipboard()
{
    juce::XmlElement state (HalvaneAudioProcessor::stateTag);
    processor.saveStateToXML (state);
    juce::SystemClipboard::copyTextToClipboard (state.toString());
    setVisible (false);
}

void PresetViewer::pasteFromClipboard()
{
    // If the text yields no state, the processor is left as it is; the browser closes either way.
    if (const auto state = parseGuardedXml (juce::SystemClipboard::getTextFromClipboard()))
        processor.loadStateFromXML (state.get());

    setVisible (false);
}

void PresetViewer::chooseImport()
{
    // The selection is copied when the dialog opens, so choosing something else meanwhile does not
    // change where the import is directed.
    chooseFile ("Import Preset Or Zip...", {}, juce::FileBrowserComponent::canSelectFiles,
                [this, selection = selectedPath] (const juce::File& source)
                {
                    const auto refused = importFile (processor, source, selection).refusedEntry;
                    makeNewTree();

                    notice = refused ? "'" + *refused + "' in '" + source.getFileName()
                                           + "' cannot be imported. Nothing was imported."
                                     : "";

                    repaint();
                });
}

void PresetViewer::chooseExport()
{
    chooseFile ("Export to...", exportedNameOf (selectedPath), juce::FileBrowserComponent::canSelectDirectories,
                [this, item = selectedPath] (const juce::File& destination)
                {
                    // A cancel leaves the earlier notice standing.
                    if (destination == juce::File())
                        return;

                    const auto result = exportItem (processor.presetFolder, item, destination);

                    // A source is named relative to the preset folder, a target by its full path,
                    // since it may lie anywhere.
                    if (result.unreadable)
                        notice = "'" + result.unreadable->getRelativePathFrom (processor.presetFolder)
                                 + "' could not be read. Nothing was exported.";
                    else if (result.unwritable)
                        notice = "'" + result.unwritable->getFullPathName()
                                 + "' could not be written. Nothing was exported.";
                    else
                        notice.clear();

                    repaint();
                });
}

void PresetViewer::confirmDelete()
{
    // An item that may not be deleted gets no dialog and no message.
    if (! canDeleteItem (processor.presetFolder, selectedPath))
        return;

    deleteModal = std::make_unique<PresetViewerDeleteModal> (processor.presetFolder, selectedPath, unit);
    deleteModal->onDeleted = [this] { makeNewTree(); };
    deleteModal->setBounds (getBounds()); // which moves it down by the height of the window's title strip
    addAndMakeVisible (*deleteModal);
}

void PresetViewer::showSavePanel()
{
    // With no path to work on, the panel starts from the preset folder itself.
    if (selectedPath == juce::File())
        selectedPath = processor.presetFolder;

    savePanel = std::make_unique<SavePanel> (processor, selectedPath, unit);
    savePanel->onSaved = [this] { makeNewTree(); };
    savePanel->setBounds (getLocalBounds());
    addAndMakeVisible (*savePanel);
    // Comes last, because a component can take the keyboard focus only once it is showing.
    savePanel->focusNameField();
}

void PresetViewer::chooseFile (const juce::String& title, const juce::String& pattern, int whatToSelect,
                               std::function<void (const juce::File&)> onChosen)
{
    const auto desktop = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);

    // Destroying a chooser closes its dialog and drops its callback.
    fileChooser = std::make_unique<juce::FileChooser> (title, desktop, pattern);
    fileChooser->launchAsync (juce::FileBrowserComponent::openMode | whatToSelect,
                              [onChosen] (const juce::FileChooser& chooser) { onChosen (chooser.getResult()); });
}
