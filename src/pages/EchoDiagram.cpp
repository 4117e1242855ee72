/*
 * Polls the delay times and the regen into echoes, and draws one train of strokes per line from
 * that copy. update() compares the copy with a new reading, so a steady setting asks for no
 * repaint.
 */
#include "pages/EchoDiagram.h"

#include "pages/Polling.h"

namespace
{
// In units.
constexpr float margin = 5.0f, distancePerSecond = 5.0f, longestStroke = 3.92f, strokeThickness = 0.3f;
constexpr float upperBaseLine = 5.8f, lowerBaseLine = 6.3f, height = 11.0f;
} // namespace

EchoDiagram::EchoDiagram (const HalvaneAudioProcessor& source, Direction directionOfRepeats)
    : processor (source), direction (directionOfRepeats)
{
}

void EchoDiagram::fitInto (const Component& page, float pageUnit)
{
    unit = pageUnit;
    setSize (page.getWidth(), juce::roundToInt (height * unit));
}

void EchoDiagram::update()
{
    if (takeIfChanged (echoes, readEchoes()))
        repaint();
}

EchoDiagram::Echoes EchoDiagram::readEchoes() const
{
    // Regen from 0 to 1 gives 1 to 51 repeats, and 0.5 gives 26. The count is at least 1, so
    // makeTrain() can divide by it.
    return { { processor.getDelayTime (0), processor.getDelayTime (1) },
             (int) (processor.parameter (Param::regen).getValue() * 50.0f + 1.0f) };
}

void EchoDiagram::paint (juce::Graphics& g)
{
    g.setColour (colorHighlight1);
    strokeRounded (g, makeTrain (echoes.seconds[0], upperBaseLine * unit, -longestStroke * unit),
                   strokeThickness * unit);

    g.setColour (colorHighlight2);
    strokeRounded (g, makeTrain (echoes.seconds[1], lowerBaseLine * unit, longestStroke * unit),
                   strokeThickness * unit);
}

juce::Path EchoDiagram::makeTrain (float seconds, float baseLine, float firstLength) const
{
    const auto width = (float) getWidth();
    auto distance = margin * unit; // from the edge that the train starts at
    juce::Path train;

    // The count ends the loop even with a delay time of 0, where distance stands still and the
    // strokes fall on one another.
    for (int repeat = 0; repeat < echoes.repeats && distance < width - margin * unit; ++repeat)
    {
        const auto x = direction == Direction::rightwards ? distance : width - distance;
        // Four repeats get 1, 0.75, 0.5 and 0.25 times the first length. Its sign sets the
        // direction, negative being upwards.
        const auto length = (1.0f - (float) repeat / (float) echoes.repeats) * firstLength;

        addLine (train, { x, baseLine }, { x, baseLine + length });
        distance += distancePerSecond * unit * seconds;
    }

    return train;
}
