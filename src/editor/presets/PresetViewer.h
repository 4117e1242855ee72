#pragma once

#include "controls/Drawing.h"
#include "controls/TransparentButton.h"
#include "core/PresetTree.h"

class HalvaneAudioProcessor;
class PresetViewerColumn;
class PresetViewerDeleteModal;
class SavePanel;

/** The preset browser: the preset folder as columns of lists, one level each, beside a strip of six actions. Choosing a
    preset loads it at once. The disk is read only on construction and after an import, a save or a deletion. */
class PresetViewer final : public juce::Component
{
public:
    explicit PresetViewer (HalvaneAudioProcessor&);
    ~PresetViewer() override;

    /** Loads the next (+1) or previous (-1) preset, wrapping around. Leaves the selection alone. */
    void incPreset (int delta);

    /** What the last export could not read or write, or the entry that an archive was refused for, below the columns
        until something else is chosen. */
    const juce::String& getNotice() const { return notice; }

    void paint (juce::Graphics&) override;
    void resized() override;

    float unit = defaultUnit;

private:
    void makeNewTree();
    void openColumn (const juce::ValueTree& node);
    void itemSelected (const juce::ValueTree& item, int column);

    void copyToClipboard();
    void pasteFromClipboard();
    void chooseImport();
    void chooseExport();
    void confirmDelete();
    void showSavePanel();

    /** Calls back with no file after a cancel, and not at all once the browser is gone. */
    void chooseFile (const juce::String& title, const juce::String& pattern, int whatToSelect,
                     std::function<void (const juce::File&)> onChosen);

    HalvaneAudioProcessor& processor;
    PresetTree presetTree;

    /** The folder or preset chosen last, which the actions work on. It may have been deleted since. */
    juce::File selectedPath;
    juce::String notice;

    juce::OwnedArray<PresetViewerColumn> columns;
    std::array<TransparentButton, 6> buttons;
    std::unique_ptr<PresetViewerDeleteModal> deleteModal;
    std::unique_ptr<SavePanel> savePanel;
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetViewer)
};
