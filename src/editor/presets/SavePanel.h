#pragma once

#include "controls/TransparentButton.h"

class HalvaneAudioProcessor;

/** Covers the preset browser to ask for a name, and saves the current sound under it. It removes itself from its parent
    after a save or a cancel, and stays when a save fails. */
class SavePanel final : public juce::Component
{
public:
    /** Saves into the selected folder, or offers to replace the selected preset. */
    SavePanel (HalvaneAudioProcessor&, const juce::File& selection, float layoutUnit);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;

    void focusNameField();

    std::function<void()> onSaved;

private:
    void offerToSaveAs (const juce::File&);
    void saveFile();
    void close();

    void paintButton (juce::Graphics&, const juce::Button&, const juce::String& caption, juce::Colour fill) const;
    float getFontHeight() const { return 1.75f * 0.85f * unit; }

    HalvaneAudioProcessor& processor;
    const float unit;
    juce::File saveFolder;

    TransparentButton cancelButton, commitButton, randomButton;
    juce::TextEditor nameEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavePanel)
};
