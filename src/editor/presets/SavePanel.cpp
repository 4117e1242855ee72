/*
 * Asks for a preset name and writes the processor's current sound to the file made from that name
 * and saveFolder. The constructor derives both from the selection, and offerToSaveAs() changes
 * them together, there and after a failed save. The save button and the Return key both end in
 * saveFile(), which on success calls onSaved before close().
 */
#include "editor/presets/SavePanel.h"

#include "controls/Drawing.h"
#include "core/PluginProcessor.h"
#include "core/PresetFiles.h"
#include "editor/presets/WordLists.h"

#include <span>

namespace
{
/** A text, and how many units it stands below the line that names the folder. */
constexpr std::pair<const char*, float> captions[] {
    { "Preset name: ", 4.0f },
    { "To make a new folder, add a / between the folder and preset names.", 8.0f },
    { "For example, entering Foo/Bar will create a preset named Bar", 10.0f },
    { "in a folder named Foo.", 12.0f },
};

// Joins two words with capital first letters, as "warm" and "river" would give "Warm River".
// nextInt (n) yields 0 to n - 1 and needs n above 0, so neither list may be empty.
juce::String makeRandomName()
{
    juce::Random random;

    const auto drawFrom = [&random] (std::span<const char* const> words)
    {
        const juce::String word (words[(size_t) random.nextInt ((int) words.size())]);
        return word.substring (0, 1).toUpperCase() + word.substring (1);
    };

    const auto adjective = drawFrom (presetAdjectives); // drawn first, whatever order the compiler likes
    return adjective + " " + drawFrom (presetNouns);
}
} // namespace

// The processor is kept by reference and must outlive the panel. A selected folder leaves the name
// at "Default"; a selected preset puts its own name in the field and its parent in saveFolder. The
// closing loop climbs one level per pass and ends at presetFolder at the latest, which is no child
// of itself.
SavePanel::SavePanel (HalvaneAudioProcessor& processorToSave, const juce::File& selection, float layoutUnit)
    : processor (processorToSave), unit (layoutUnit), saveFolder (selection)
{
    const auto add = [this] (juce::Button& button, const char* id, std::function<void()> action)
    {
        button.setComponentID (id);
        button.onClick = std::move (action);
        addAndMakeVisible (button);
    };

    add (cancelButton, "CANCEL", [this] { close(); });
    add (commitButton, "COMMIT", [this] { saveFile(); });
    add (randomButton, "RAND", [this] { nameEditor.setText (makeRandomName()); });

    nameEditor.setColour (juce::TextEditor::backgroundColourId, withAlphaByte (colorLight1, 0x1a));
    nameEditor.setColour (juce::TextEditor::focusedOutlineColourId, withAlphaByte (colorLight1, 0x4c));
    // Colour and font are set before the text, because a TextEditor gives them only to text added
    // later.
    nameEditor.setColour (juce::TextEditor::textColourId, colorLight1);
    nameEditor.setFont (getFontHeight());
    nameEditor.setText ("Default");
    nameEditor.selectAll();
    nameEditor.onReturnKey = [this] { saveFile(); };
    addAndMakeVisible (nameEditor);

    // With true, clicks on the buttons and the name field reach mouseUp() as well.
    addMouseListener (this, true);
    setAlwaysOnTop (true); // above the column that an import opens if its chooser closes meanwhile

    // Once for a preset; more often if the selection has been deleted together with its folder.
    while (! saveFolder.isDirectory() && saveFolder.isAChildOf (processor.presetFolder))
        offerToSaveAs (saveFolder);
}

void SavePanel::focusNameField()
{
    // A click on the cancel button can have detached the panel before mouseUp() gets here, and
    // JUCE expects a component that takes the focus to be showing.
    if (isShowing())
        nameEditor.grabKeyboardFocus();
}

void SavePanel::mouseUp (const juce::MouseEvent& event)
{
    // The keyboard stays in the name field, whatever in the panel is clicked.
    if (! event.mods.isPopupMenu())
        focusNameField();
}

void SavePanel::resized()
{
    const auto seventh = (float) getWidth() / 7.0f;
    const auto height = (float) getHeight();
    const juce::Rectangle button (2.0f * seventh, height - 8.0f * unit, 9.0f * unit, 2.0f * unit);
    // Centres the field on the first caption: 4.75 + 2.5 / 2 = 6 units below height / 8, where
    // paint() centres that line at 4 + 4 / 2 = 6. Change both together.
    const juce::Rectangle field (2.5f * seventh, 4.75f * unit + height / 8.0f, 2.1f * seventh, 2.5f * unit);

    cancelButton.setBounds (button.toNearestInt());
    commitButton.setBounds (button.translated (11.0f * unit, 0.0f).toNearestInt());
    randomButton.setBounds (button.translated (22.0f * unit, 0.0f).withWidth (seventh).toNearestInt());
    nameEditor.setBounds (field.toNearestInt());
}

void SavePanel::paint (juce::Graphics& g)
{
    const auto seventh = (float) getWidth() / 7.0f;
    const juce::Rectangle firstLine (2.0f * seventh, (float) getHeight() / 8.0f, 3.0f * seventh, 4.0f * unit);

    g.fillAll (colorDark1);
    g.setFont (getFontHeight());
    g.setColour (colorLight1);
    g.drawText ("Saving to folder '" + saveFolder.getFileName() + "'", firstLine, juce::Justification::centredLeft);
    g.setColour (colorLight2);

    for (const auto& [text, drop] : captions)
        g.drawText (text, firstLine.translated (0.0f, drop * unit), juce::Justification::centredLeft);

    paintButton (g, cancelButton, "Cancel", colorDark2);
    paintButton (g, commitButton, "Save", colorDark2);
    paintButton (g, randomButton, "Random Name", withAlphaByte (colorHighlight1, 0x3d));
}

void SavePanel::paintButton (juce::Graphics& g, const juce::Button& button, const juce::String& caption,
                             juce::Colour fill) const
{
    const auto isHeld = button.isMouseButtonDown();

    g.setColour (isHeld ? colorHighlight1 : fill);
    // The box is drawn half a unit beyond the clickable bounds on each side, so the 2 units
    // between two buttons show as 1.
    g.fillRoundedRectangle (button.getBounds().toFloat().expanded (0.5f * unit), 0.25f * unit);
    g.setColour (isHeld ? colorDark1 : colorLight1);
    g.drawText (caption, button.getBounds(), juce::Justification::centred);
}

void SavePanel::offerToSaveAs (const juce::File& file)
{
    // The name is read before saveFolder changes, since the constructor passes saveFolder itself
    // as the file.
    nameEditor.setText (file.getFileNameWithoutExtension());
    saveFolder = file.getParentDirectory();
    repaint();
}

void SavePanel::saveFile()
{
    const auto file = presetFileFor (saveFolder, nameEditor.getText());

    if (! file)
        return;

    if (savePreset (processor, *file))
    {
        onSaved();
        close();
    }
    else if (file->getParentDirectory().isDirectory())
    {
        // After a failed "Foo/Bar" the panel shows folder Foo and name Bar, so another try does
        // not become Foo/Foo/Bar. If the folder does not exist, the text and saveFolder stay as
        // they were.
        offerToSaveAs (*file);
    }
}

void SavePanel::close()
{
    if (auto* browser = getParentComponent())
        browser->removeChildComponent (this);
}
