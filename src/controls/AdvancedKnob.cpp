/*
 * Draws a parameter's knob in one of two looks and lays an arc over it that shows the current
 * modulation. The attachment made in the constructor moves the slider with the parameter, while
 * update() polls the processor for the modulation and repaints only the arc's surroundings. All
 * measures derive from the width or from unit, so the drawing scales with the component.
 */
#include "controls/AdvancedKnob.h"

namespace
{
constexpr int longestName = 100;
constexpr float modulationArcDistance = 0.5f, modulationArcThickness = 0.2f; // in units
} // namespace

AdvancedKnob::AdvancedKnob (EditorServices& services, Param parameterId, Arc arc, Variant look)
    : id (parameterId),
      editor (services),
      parameter (services.getProcessor().parameter (id)),
      style (arc),
      variant (look)
{
    editor.attachSlider (id, *this);
}

void AdvancedKnob::setModulatable (bool shouldBeModulatable)
{
    if (std::exchange (modulatable, shouldBeModulatable) != shouldBeModulatable)
        repaint();
}

void AdvancedKnob::update()
{
    // A hidden knob keeps its old readout, so the first update after it is shown again sees the
    // difference and repaints.
    if (! isOnShow (*this))
        return;

    // Followed also while the arc is not drawn, so that it is right as soon as it is.
    const auto readout = editor.getProcessor().getModulationReadout (id);

    // The exchange must stay on the left of the &&, so that the readout is stored even when the
    // knob is not modulatable.
    if (std::exchange (modulationReadout, readout) != readout && modulatable)
    {
        // The stroke is centred 0.5 units out and reaches 0.6 with half its thickness. The area is
        // taken at 0.7, plus a pixel for antialiasing, and spans the whole travel, so it covers
        // both the old arc and the new one.
        const auto circle = getCircle().grownBy ((modulationArcDistance + modulationArcThickness) * unit);
        repaint (circle.arc (getTravel()).getBounds().expanded (1.0f).getSmallestIntegerContainer());
    }
}

void AdvancedKnob::mouseDown (const juce::MouseEvent& event)
{
    Slider::mouseDown (event);

    if (modulatable)
        editor.setModDest (id);
}

void AdvancedKnob::paint (juce::Graphics& g)
{
    if (variant == Variant::mainStrip)
        paintOnMainStrip (g);
    else
        paintOnPage (g);

    if (modulatable)
        drawModulationArc (g);
}

void AdvancedKnob::paintOnMainStrip (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    // Both texts share this line, the name 1.25 units above it and the value 0.5 below, which sets
    // them 1.75 units apart. It starts at 0.95 of the width, so the component must be taller than
    // it is wide.
    const juce::Rectangle line { 0.0f, 0.95f * width, width, 2.0f * unit };

    g.setColour (textColourFor (*this));
    g.setFont (2.0f * unit);
    g.drawText (parameter.getName (longestName), line.translated (0.0f, -1.25f * unit), juce::Justification::centred);

    g.setColour (withAlphaByte (textColourFor (*this), 0x80));
    g.setFont (1.75f * unit);
    g.drawText (getValueText(), line.translated (0.0f, 0.5f * unit), juce::Justification::centred);

    const auto circle = getCircle();
    g.setColour (withAlphaByte (colorLight2, 0x0d));
    strokeRounded (g, circle.arc (getTravel()), 0.25f * unit);

    const auto ringDiameter = 2.0f * circle.radius - unit;
    g.setColour (withAlphaByte (colorLight2, 0x40));
    g.drawEllipse (juce::Rectangle { ringDiameter, ringDiameter }.withCentre (circle.centre), 0.25f * unit);

    // The second stroke firms up the antialiased edges of the first.
    const auto valueArc = circle.arc (getTravel().withEnd (getAngle()));
    g.setColour (colour);
    strokeRounded (g, valueArc, 0.2f * unit);
    strokeRounded (g, valueArc, 0.25f * unit);

    // The product is about 0.377 of the width, close to the radius of 0.375 in getCircle().
    drawPointer (g, { circle.centre, 0.915f * 0.55f * 0.75f * width }, 0.3f * unit);
}

void AdvancedKnob::paintOnPage (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const juce::Rectangle texts { 0.0f, 0.7f * width, width, 0.6f * width };
    // Drops the first word, so "Filter Cutoff" would read "Cutoff". A name without a space leaves
    // the caption empty.
    const auto caption = parameter.getName (longestName).fromFirstOccurrenceOf (" ", false, false);

    g.setColour (textColourFor (*this));
    g.setFont (1.5f * unit);
    g.drawText (caption, texts.translated (0.0f, 0.2f * unit), juce::Justification::centredTop);

    g.setColour (withAlphaByte (textColourFor (*this), 0x80));
    g.setFont (1.4f * unit);
    g.drawText (getValueText(), texts.translated (0.0f, 1.5f * unit), juce::Justification::centredTop);

    drawSmallDial (g, style, 0.3f * unit);
}

void AdvancedKnob::drawModulationArc (juce::Graphics& g)
{
    const auto travel = getTravel();
    const auto angle = getAngle();
    // A readout of 1 moves the value by half the travel, so from the middle it just reaches the
    // end. From three quarters, 0.5 would also reach the end exactly, and anything more is clipped
    // there.
    const auto modulated = travel.clipValue (angle + modulationReadout * 0.5f * travel.getLength());
    const auto circle = getCircle().grownBy (modulationArcDistance * unit);

    g.setColour (colorHighlight3);
    // Negative modulation puts the second angle before the first; between() sorts the two, so the
    // arc is drawn either way.
    strokeRounded (g, circle.arc (juce::Range<float>::between (angle, modulated)), modulationArcThickness * unit);
}

Dial::Circle AdvancedKnob::getCircle() const
{
    const auto width = (float) getWidth();
    // At a width of 100, the main strip's circle has its centre at (50, 45) and a radius of 37.5.
    return variant == Variant::mainStrip ? Circle { { 0.5f * width, 0.45f * width }, 0.375f * width }
                                         : getSmallCircle();
}

// The label follows the value directly, so any space between them must come from the parameter's
// own texts.
juce::String AdvancedKnob::getValueText() const { return parameter.getCurrentValueAsText() + parameter.getLabel(); }
