#pragma once

#include <juce_graphics/juce_graphics.h>

/** The measures, in pixels, that the window is laid out by. They divide the largest area of the window's proportions,
    twice as wide as high, that fits in the window, centred in it: a host may give the window any shape.
*/
struct EditorGrid
{
    static constexpr int widthPerHeight = 2;

    explicit EditorGrid (juce::Rectangle<int> window)
        : area (window.withSizeKeepingCentre (
            std::min (window.getWidth(), widthPerHeight * window.getHeight()),
            std::min (window.getHeight(), (window.getWidth() + widthPerHeight - 1) / widthPerHeight))),
          width ((float) area.getWidth()),
          middle ((float) area.getX() + 0.5f * width),
          top ((float) area.getY())
    {
    }

    /** An area whose left edge is counted in columns and whose top is counted from the grid's, in whole pixels. */
    juce::Rectangle<int> atColumn (float columns, float y, float areaWidth, float areaHeight) const
    {
        return juce::Rectangle { left + columns * column, top + y, areaWidth, areaHeight }.toNearestInt();
    }

    /** An area in units, with x counted from the grid's middle and y from its top, in whole pixels. */
    juce::Rectangle<int> fromMiddle (juce::Rectangle<float> areaInUnits) const
    {
        return (areaInUnits * unit).translated (middle, top).toNearestInt();
    }

    const juce::Rectangle<int> area;
    const float width, middle, top;
    const float left = middle - 0.5f * width;
    const float unit = 0.01f * width, column = width / 30.0f, row = width / 24.0f;
};
