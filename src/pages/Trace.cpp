/*
 * Keeps a fixed window of values, shifted by one on each push, and draws it as a line across the
 * given area.
 */
#include "pages/Trace.h"

#include "controls/Drawing.h"

bool Trace::push (float value)
{
    // Checked before the shift, against all the old values: after a step from 0 to 0.5, 100 pushes
    // return true, until the last 0 has left.
    const auto moves = std::ranges::any_of (values, [value] (float older) { return older != value; });

    std::shift_left (values.begin(), values.end(), 1);
    values.back() = value;
    return moves;
}

void Trace::draw (juce::Graphics& g, juce::Rectangle<float> area, float thickness) const
{
    if (! g.clipRegionIntersects (area.expanded (thickness).getSmallestIntegerContainer()))
        return;

    // Maps 1 to the top, 0 to the middle and -1 to the bottom.
    const auto pointAt = [&] (size_t i)
    { return area.getRelativePoint ((float) i / (length - 1), 0.5f - 0.5f * values[i]); };

    juce::Path line;
    line.startNewSubPath (pointAt (0));

    for (size_t i = 1; i < length; ++i)
        line.lineTo (pointAt (i));

    strokeRounded (g, line, thickness);
}
