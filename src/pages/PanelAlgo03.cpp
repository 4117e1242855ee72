/*
 * Adds two turning dials to a page of knobs. update() advances one angle per line by the line's
 * speed and repaints just the part of the dial that moves, and paint() draws the dials from these
 * angles. The angles belong to the display alone: they stand still while the page is hidden and
 * return to 0 with a resize.
 */
#include "pages/PanelAlgo03.h"

#include "pages/Polling.h"

namespace
{
// clang-format off
constexpr KnobPlace knobTable[] {
    { Param::varispeedSpeed1,    {  3,  2 }, Arc::none },
    { Param::varispeedSpeed2,    {  3, 12 }, Arc::none },
    { Param::varispeedColor,     { 21, 12 }, Arc::fromTop },
    { Param::varispeedRandom,    { 30, 12 } },
    { Param::varispeedSmoothing, { 39, 12 }, Arc::fromStart, notModulatable },
    { Param::varispeedCrossfeed, { 48, 12 } },
};
// clang-format on

constexpr std::array speeds { Param::varispeedSpeed1, Param::varispeedSpeed2 };
constexpr float radiansPerTick = 0.05f; // at a speed of 1

juce::Rectangle<float> dialArea (size_t line, float unit)
{
    return inPixels ({ line == 0 ? 25.75f : 43.75f, 1.5f, 9.0f, 9.0f }, unit);
}
} // namespace

PanelAlgo03::PanelAlgo03 (EditorServices& editor)
    : PanelQuantized (editor, knobTable,
                      { .quantize = Param::varispeedQuantize,
                        .toggle = Param::varispeedRegenPre,
                        .toggleLabel = "Respeed",
                        .numReadouts = numLines,
                        .notation = Notation::factor })
{
}

void PanelAlgo03::update()
{
    PanelQuantized::update();

    if (! isOnShow (*this))
        return;

    for (size_t line = 0; line < numLines; ++line)
    {
        // At a speed of 0 the angle stays as it is, so takeIfChanged() leads to no repaint.
        const auto angle = dialAngles[line] + radiansPerTick * processor.getPlainValue (speeds[line]);

        // std::fmod() keeps the angle within one turn, since a float that went on growing would
        // lose the small steps. The dial has a radius of 4.5 units and its spokes reach out to
        // 3.5, so a square of 4 units each way from the centre covers what moves.
        if (takeIfChanged (dialAngles[line], std::fmod (angle, juce::MathConstants<float>::twoPi)))
            repaintArea (dialArea (line, unit).reduced (0.5f * unit));
    }
}

void PanelAlgo03::resized()
{
    PanelQuantized::resized();
    dialAngles = {};
}

void PanelAlgo03::paint (juce::Graphics& g)
{
    PanelQuantized::paint (g);

    for (size_t line = 0; line < numLines; ++line)
        drawDial (g, line);
}

void PanelAlgo03::drawDial (juce::Graphics& g, size_t line) const
{
    const auto area = dialArea (line, unit);
    const auto hub = area.reduced (3.5f * unit);
    // The badge's centre is 6.5 units to the right of the dial's, which leaves 1 unit between the
    // rim at 4.5 and the badge's edge at 5.5.
    const auto badge = hub.translated (6.5f * unit, 0.0f);

    juce::Path dial;
    dial.addEllipse (area);
    dial.addEllipse (hub);
    dial.addRoundedRectangle (badge, 0.5f * unit);

    for (int quarter = 0; quarter < 4; ++quarter)
    {
        const auto angle = dialAngles[line] + (float) quarter * juce::MathConstants<float>::halfPi;
        addLine (dial, area.getCentre().getPointOnCircumference (3.5f * unit, angle),
                 area.getCentre().getPointOnCircumference (2.5f * unit, angle));
    }

    g.setColour (colorHighlight2);
    g.setFont (1.25f * unit);
    g.drawText (juce::String (line + 1), badge, juce::Justification::centred);
    strokeRounded (g, dial, 0.05f * unit);
}
