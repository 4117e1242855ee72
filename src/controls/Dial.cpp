/*
 * Turns a slider's value into an angle and draws the small knobs from it. The same angle shapes
 * the value arc and places the pointer, so the two move together. The whole track is painted
 * first, with the arc and then the pointer over it.
 */
#include "controls/Dial.h"

juce::Path Dial::Circle::arc (juce::Range<float> angles) const
{
    juce::Path path;
    path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, angles.getStart(), angles.getEnd(), true);
    return path;
}

Dial::Dial() : Slider (RotaryHorizontalVerticalDrag, NoTextBox) {}

juce::Range<float> Dial::getTravel() const
{
    const auto rotary = getRotaryParameters();
    return { rotary.startAngleRadians, rotary.endAngleRadians };
}

float Dial::getAngle()
{
    return getTravel().getStart() + (float) valueToProportionOfLength (getValue()) * getTravel().getLength();
}

// Only the width counts. At 60 pixels the centre is (30, 24) and the radius 18, so the ring ends
// at 42.
Dial::Circle Dial::getSmallCircle() const
{
    const auto width = (float) getWidth();
    return { { 0.5f * width, 0.4f * width }, 0.3f * width };
}

juce::Range<float> Dial::getValueAngles (Arc arc)
{
    constexpr auto top = juce::MathConstants<float>::twoPi;
    constexpr auto smallestOpening = 0.01f; // leaves a tick at the top

    const auto travel = getTravel();
    const auto angle = getAngle();
    // Half the angle covered goes to each side. With a travel from 1.2 pi to 2.8 pi, a value
    // half-way gives 0.4 pi, and the symmetric arc runs from 1.6 pi to 2.4 pi.
    const auto opening = std::max (smallestOpening, 0.5f * (angle - travel.getStart()));

    switch (arc)
    {
        case Arc::fromStart: return travel.withEnd (angle);
        case Arc::fromEnd: return travel.withStart (angle);
        // The value can lie on either side of the top, so between() puts the ends in order.
        case Arc::fromTop: return juce::Range<float>::between (top, angle);
        case Arc::symmetric: return { top - opening, top + opening };
        case Arc::none: break;
    }

    return {};
}

void Dial::drawSmallDial (juce::Graphics& g, Arc arc, float pointerDiameter)
{
    const auto circle = getSmallCircle();

    g.setColour (withAlphaByte (colorLight2, 0x80));
    strokeRounded (g, circle.arc (getTravel()), 0.1f * unit);

    g.setColour (colour);

    if (arc != Arc::none)
        strokeRounded (g, circle.arc (getValueAngles (arc)), 0.2f * unit);

    drawPointer (g, circle, pointerDiameter);
}

void Dial::drawPointer (juce::Graphics& g, Circle circle, float diameter)
{
    const auto position = circle.centre.getPointOnCircumference (circle.radius, getAngle());

    g.setColour (colour);
    g.fillEllipse (juce::Rectangle { diameter, diameter }.withCentre (position));
}
