#pragma once

#include "controls/Drawing.h"

/** One column of the preset browser: lists the children of a node of the PresetTree. */
class PresetViewerColumn final : public juce::Component, private juce::ListBoxModel
{
public:
    explicit PresetViewerColumn (const juce::ValueTree& nodeToList);

    void resized() override;

    /** Gets an invalid node when the selection is cleared. */
    std::function<void (const juce::ValueTree&)> onItemSelected;
    std::function<void()> onDoubleClick;

    float unit = defaultUnit;

private:
    int getNumRows() override { return node.getNumChildren(); }
    juce::String getNameForRow (int row) override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRow) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;

    const juce::ValueTree node;
    juce::ListBox listBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetViewerColumn)
};
