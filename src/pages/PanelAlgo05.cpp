/*
 * Animates the heads of a drum on a page of knobs. update() gathers the angle, the arc length and
 * the number of heads in one Heads value, and a difference from the last one repaints the drum.
 * The angle lives in that value too, so each new reading builds on the previous angle.
 */
#include "pages/PanelAlgo05.h"

#include "pages/Polling.h"

namespace
{
// clang-format off
constexpr KnobPlace knobTable[] {
    { Param::multiHeadSpeed,  {  3,  2 } },
    { Param::multiHeadColor,  {  3, 12 }, Arc::fromTop },
    { Param::multiHeadHeads,  { 21,  2 } },
    { Param::multiHeadWindow, { 21, 12 } },
};
// clang-format on

using Angles = juce::MathConstants<float>;

constexpr int maxHeads = 4;
constexpr float radiansPerTick = juce::degreesToRadians (25.0f); // at a speed of 1
} // namespace

PanelAlgo05::PanelAlgo05 (EditorServices& editor)
    : PanelQuantized (editor, knobTable,
                      { .quantize = Param::multiHeadQuantize,
                        .toggle = Param::multiHeadRepitch,
                        .toggleLabel = "Respeed",
                        .numReadouts = 1,
                        .notation = Notation::withSign })
{
}

void PanelAlgo05::update()
{
    PanelQuantized::update();

    // A hidden page gets a step of 0, so the drum stands still while changes of the window and the
    // count are still taken in.
    const auto step = isOnShow (*this) ? radiansPerTick * processor.getPlainValue (Param::multiHeadSpeed) : 0.0f;

    if (takeIfChanged (heads, readHeads (std::fmod (heads.angle + step, Angles::twoPi))))
        repaintArea (getDrumArea().expanded (0.5f * unit));
}

PanelAlgo05::Heads PanelAlgo05::readHeads (float angle) const
{
    // The window takes the sweep from 0.1 to about 1.36 radians. That is below the quarter turn of
    // 1.57 between heads, so no arc reaches the start of the next.
    return { .angle = angle,
             .sweep = 0.1f + 0.8f * Angles::halfPi * normalisedValueOf (Param::multiHeadWindow),
             .count = processor.getPlainValue (Param::multiHeadHeads) };
}

juce::Rectangle<float> PanelAlgo05::getDrumArea() const
{
    const auto square = getLocalBounds().removeFromRight (getHeight()).toFloat();
    return square.translated (-5.0f * unit, -unit).reduced (5.5f * unit);
}

void PanelAlgo05::paint (juce::Graphics& g)
{
    drawHeads (g);
    drawDrumAndTape (g);
    PanelQuantized::paint (g);
}

void PanelAlgo05::drawHeads (juce::Graphics& g) const
{
    const auto drum = getDrumArea();

    // A count of 2.5 draws heads 0 and 1 in full and head 2 at an alpha of 0.5.
    for (int head = 0; head < maxHeads && (float) head < heads.count; ++head)
    {
        const auto start = heads.angle + (float) head * Angles::halfPi;
        juce::Path arc;
        arc.addArc (drum.getX(), drum.getY(), drum.getWidth(), drum.getHeight(), start, start + heads.sweep, true);

        g.setColour (colorHighlight2.withAlpha (std::min (heads.count - (float) head, 1.0f)));
        strokeRounded (g, arc, 0.5f * unit);
    }
}

void PanelAlgo05::drawDrumAndTape (juce::Graphics& g) const
{
    const auto tape = getDrumArea().expanded (1.25f * unit);

    juce::Path outline;
    outline.addEllipse (getDrumArea().expanded (unit));
    // The tape comes in from the left along the top, follows the arc clockwise from twelve to six
    // o'clock, and leaves to the left along the bottom.
    outline.startNewSubPath (tape.getTopLeft());
    outline.addArc (tape.getX(), tape.getY(), tape.getWidth(), tape.getHeight(), 0.0f, Angles::pi);
    outline.lineTo (tape.getBottomLeft());

    g.setColour (colorHighlight2);
    strokeRounded (g, outline, 0.1f * unit);
}
