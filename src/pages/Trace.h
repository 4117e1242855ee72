#pragma once

#include <juce_graphics/juce_graphics.h>

/** The latest values of a modulation signal, as a line that scrolls to the left. */
class Trace
{
public:
    static constexpr size_t length = 100;

    /** Takes a value from -1 to 1. Returns false if the line looks as before, which it does while it is flat. */
    bool push (float value);

    void clear() { values = {}; }

    /** The oldest value lies on the area's left edge, the newest on its right, and a value of 1 on its top. */
    void draw (juce::Graphics&, juce::Rectangle<float> area, float thickness) const;

private:
    std::array<float, length> values {}; // the oldest first
};
