/*
 * Builds the question once, in the constructor, and paints it in a rounded box over the dimmed
 * parent. paint() relies on the box and button bounds that resized() computes, and takes the
 * button captions from their component IDs. A confirmed deletion calls onDeleted and then close(),
 * while a cancel goes straight to close().
 */
#include "editor/presets/PresetViewerDeleteModal.h"

#include "controls/Drawing.h"
#include "core/PresetFiles.h"

namespace
{
juce::String questionAbout (const juce::File& target)
{
    // Asked first, because isDirectory() follows a link: one that leads to a folder would
    // otherwise be announced as a folder whose contents go too.
    if (target.isSymbolicLink())
        return "Delete the link '" + target.getFileName() + "'? What it leads to is kept.";

    return target.isDirectory() ? "Delete the folder '" + target.getFileName() + "' and all its contents?"
                                : "Delete preset '" + target.getFileNameWithoutExtension() + "'?";
}
} // namespace

PresetViewerDeleteModal::PresetViewerDeleteModal (const juce::File& presetFolder, const juce::File& target,
                                                  float layoutUnit)
    : question (questionAbout (target)), unit (layoutUnit)
{
    setAlwaysOnTop (true); // the rows that it leaves uncovered can still open columns

    doItButton.setComponentID ("Do It!");
    // Holds its own copies of both files, so the constructor's arguments need not live on.
    // onDeleted must be set before a click, as calling an empty std::function throws.
    doItButton.onClick = [this, presetFolder, target]
    {
        if (deleteItem (presetFolder, target))
        {
            onDeleted();
            close();
        }
    };

    cancelButton.setComponentID ("Cancel");
    cancelButton.onClick = [this] { close(); };

    addAndMakeVisible (doItButton);
    addAndMakeVisible (cancelButton);
}

void PresetViewerDeleteModal::resized()
{
    const auto height = (float) getHeight();
    const juce::Rectangle button (0.0f, 0.6f * height, 10.0f * unit, 3.0f * unit);

    dialogBox = getLocalBounds().toFloat().withSizeKeepingCentre (50.0f * unit, 0.5f * height);
    // The buttons span 38 to 48 and 52 to 62 units, centred on 50: the middle of the box when the
    // modal is 100 units wide.
    doItButton.setBounds (button.withX (38.0f * unit).toNearestInt());
    cancelButton.setBounds (button.withX (52.0f * unit).toNearestInt());
}

void PresetViewerDeleteModal::paint (juce::Graphics& g)
{
    const auto firstLine = dialogBox.reduced (3.0f * unit).withHeight (3.0f * unit);

    g.fillAll (withAlphaByte (colorDark1, 0xbf));
    g.setColour (colorDark2);
    g.fillRoundedRectangle (dialogBox, unit);

    g.setFont (2.0f * unit);
    g.setColour (colorLight1);
    g.drawText (question, firstLine, juce::Justification::centred);
    g.setColour (colorHighlight2);
    g.drawText ("Are you absolutely sure?", firstLine.translated (0.0f, 3.5f * unit), juce::Justification::centred);

    for (const auto* button : { &doItButton, &cancelButton })
    {
        const auto isHeld = button->isMouseButtonDown();

        g.setColour (isHeld ? colorHighlight2 : withAlphaByte (colorHighlight1, 0x40));
        g.fillRoundedRectangle (button->getBounds().toFloat(), 0.5f * unit);
        g.setColour (isHeld ? colorDark1 : colorLight1);
        g.drawText (button->getComponentID(), button->getBounds(), juce::Justification::centred);
    }
}

// removeChildComponent() detaches the modal without deleting it; with no parent nothing happens.
void PresetViewerDeleteModal::close()
{
    if (auto* browser = getParentComponent())
        browser->removeChildComponent (this);
}
