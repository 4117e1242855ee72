#pragma once

#include "controls/TransparentButton.h"

/** Asks before a preset or a folder is deleted. It removes itself from its parent after a deletion or a cancel, and
    stays when the deletion fails. */
class PresetViewerDeleteModal final : public juce::Component
{
public:
    PresetViewerDeleteModal (const juce::File& presetFolder, const juce::File& target, float layoutUnit);

    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void()> onDeleted;

    const juce::String question;

private:
    void close();

    const float unit;
    juce::Rectangle<float> dialogBox;
    TransparentButton doItButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetViewerDeleteModal)
};
