#pragma once

#include "controls/Drawing.h"

/** Where a knob's value arc grows from. */
enum class Arc
{
    fromStart,
    fromEnd,
    fromTop,   // to either side, for bipolar values
    symmetric, // to both sides at once
    none
};

/** What all knobs share: a rotary slider without a text box, and the pieces that its look is made of. */
class Dial : public juce::Slider
{
public:
    void resized() override {}

    float unit = defaultUnit;
    juce::Colour colour = colorHighlight2; // of the value arc and the pointer

protected:
    /** Angles on it are in radians, clockwise from straight up. */
    struct Circle
    {
        Circle grownBy (float distance) const { return { centre, radius + distance }; }
        juce::Path arc (juce::Range<float> angles) const;

        juce::Point<float> centre;
        float radius;
    };

    Dial();

    juce::Range<float> getTravel() const;
    float getAngle();

    /** The track, value arc and pointer of the small knobs. */
    Circle getSmallCircle() const;
    void drawSmallDial (juce::Graphics&, Arc, float pointerDiameter);

    void drawPointer (juce::Graphics&, Circle, float diameter);

private:
    juce::Range<float> getValueAngles (Arc);
};
