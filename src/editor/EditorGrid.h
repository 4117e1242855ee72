#pragma once

#include <juce_graphics/juce_graphics.h>

/** The measures, in pixels, that the window is laid out by. They divide an area that is as wide as the window, or
    centred in it if a host has made it more than three times as wide as high.
*/
struct EditorGrid
{
    explicit EditorGrid (juce::Rectangle<int> window)
        : width ((float) std::min (window.getWidth(), 3 * window.getHeight())),
          middle (0.5f * (float) window.getWidth())
    {
    }

    /** An area whose left edge is counted in columns, in whole pixels. */
    juce::Rectangle<int> atColumn (float columns, float y, float areaWidth, float areaHeight) const
    {
        return juce::Rectangle { left + columns * column, y, areaWidth, areaHeight }.toNearestInt();
    }

    /** An area in units, with x counted from the window's middle, in whole pixels. */
    juce::Rectangle<int> fromMiddle (juce::Rectangle<float> areaInUnits) const
    {
        return (areaInUnits * unit).translated (middle, 0.0f).toNearestInt();
    }

    const float width, middle;
    const float left = middle - 0.5f * width;
    const float unit = 0.01f * width, column = width / 30.0f, row = width / 24.0f;
};
