#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A vertical slider that its owner draws as a list of rows of equal height, one for each step of the range and the
    highest value at the top. A click or a drag selects the row under the pointer, wherever the look and feel puts the
    ends of a slider's track.
*/
class RowSlider final : public juce::Slider
{
public:
    RowSlider() : juce::Slider (LinearVertical, NoTextBox) {}

    /** The row of a value of the range, in the slider's coordinates. */
    juce::Rectangle<float> getRowArea (double value) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    int getNumRows() const;

    /** The event moved to where the track holds the value of the row under the pointer. */
    juce::MouseEvent onTrack (const juce::MouseEvent&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RowSlider)
};
