/*
 * Maps between values and equal rows, and lets the base slider do the rest of the mouse handling
 * by passing it events moved to the matching track position.
 */
#include "controls/RowSlider.h"

int RowSlider::getNumRows() const
{
    const auto step = getInterval();
    // Rounded, since a division such as 0.3 / 0.1 can fall just short of a whole number. A range
    // of 0 to 7 in steps of 1 has 8 rows.
    return step > 0.0 ? juce::roundToInt (getRange().getLength() / step) + 1 : 1;
}

juce::Rectangle<float> RowSlider::getRowArea (double value) const
{
    const auto rowHeight = (float) getHeight() / (float) getNumRows();
    const auto rowsAbove = getInterval() > 0.0 ? juce::roundToInt ((getMaximum() - value) / getInterval()) : 0;

    return { 0.0f, (float) rowsAbove * rowHeight, (float) getWidth(), rowHeight };
}

void RowSlider::mouseDown (const juce::MouseEvent& event) { juce::Slider::mouseDown (onTrack (event)); }

void RowSlider::mouseDrag (const juce::MouseEvent& event) { juce::Slider::mouseDrag (onTrack (event)); }

juce::MouseEvent RowSlider::onTrack (const juce::MouseEvent& event) const
{
    const auto rows = getNumRows();
    const auto row = (int) std::floor (event.position.y * (float) rows / (float) getHeight());
    // With 8 rows over 160 pixels, y = 50 falls in row 2, and a maximum of 7 gives 5. Drags past
    // the ends stay on the outer rows.
    const auto value = getMaximum() - juce::jlimit (0, rows - 1, row) * getInterval();

    return event.withNewPosition (juce::Point { event.position.x, getPositionOfValue (value) });
}
