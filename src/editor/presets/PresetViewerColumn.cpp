/*
 * Lists a node's children in a list box and reports selections and double clicks through two
 * callbacks. The owner has to set both before the first click, since they are called unchecked and
 * an empty std::function throws.
 */
#include "editor/presets/PresetViewerColumn.h"

#include "core/PresetTree.h"

PresetViewerColumn::PresetViewerColumn (const juce::ValueTree& nodeToList) : node (nodeToList)
{
    listBox.setModel (this);
    listBox.setMultipleSelectionEnabled (true);
    listBox.setColour (juce::ListBox::textColourId, colorLight1);
    listBox.setColour (juce::ListBox::backgroundColourId, withAlphaByte (colorDark1, 0));
    listBox.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, withAlphaByte (colorHighlight2, 0x1a));
    addAndMakeVisible (listBox);
}

void PresetViewerColumn::resized()
{
    // The unit is read here, so it has to be set before the bounds. The lower limit matters for
    // tiny units: 0.3 gives 0.9, which truncates to 0 and is raised to 1.
    listBox.setRowHeight (std::max (1, (int) (3.0f * unit)));
    listBox.setBounds (getLocalBounds());
    listBox.getViewport()->setScrollBarThickness ((int) (1.5f * unit));
}

juce::String PresetViewerColumn::getNameForRow (int row) { return PresetTree::nameOf (node.getChild (row)); }

void PresetViewerColumn::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    const auto item = node.getChild (row);

    if (! item.isValid()) // the list box also asks for the rows below the last one
        return;

    const auto area = juce::Rectangle (width, height).toFloat().reduced (0.2f * unit);
    const auto shade =
        PresetTree::isFolder (item) ? withAlphaByte (colorHighlight1, 0x26) : withAlphaByte (colorHighlight2, 0x1a);

    // Selection keeps the hue of a folder or preset but makes it opaque, which is why the text
    // turns dark.
    g.setColour (selected ? shade.withAlpha (1.0f) : shade);
    g.fillRoundedRectangle (area, 0.5f * unit);

    g.setColour (selected ? colorDark1 : colorLight1);
    g.setFont (1.75f * unit);
    g.drawText (PresetTree::nameOf (item), area.translated (unit, 0.0f), juce::Justification::centredLeft);
}

// With nothing selected the row is -1, for which getChild returns an invalid node.
void PresetViewerColumn::selectedRowsChanged (int lastRow) { onItemSelected (node.getChild (lastRow)); }

void PresetViewerColumn::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    // A click on the selected preset loads it again, which discards the changes made since.
    if (event.getDistanceFromDragStart() < 1)
        onItemSelected (node.getChild (row));
}

void PresetViewerColumn::listBoxItemDoubleClicked (int, const juce::MouseEvent&) { onDoubleClick(); }
