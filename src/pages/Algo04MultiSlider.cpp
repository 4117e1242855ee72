/*
 * Draws a bar for each tap from a polled copy of the parameters, and turns mouse positions into
 * new tap levels. The parameters hold the truth: a drag writes to them and then calls update(),
 * which reads them back and repaints if the copy in taps is out of date. Changes from the host
 * arrive by the same path on the next tick.
 */
#include "pages/Algo04MultiSlider.h"

#include "pages/Polling.h"

Algo04MultiSlider::Algo04MultiSlider (HalvaneAudioProcessor& owner, int lineToEdit, Param tapCount)
    : processor (owner), line (lineToEdit), tapCountId (tapCount)
{
}

void Algo04MultiSlider::update()
{
    if (takeIfChanged (taps, readTaps()))
        repaint();
}

Algo04MultiSlider::Taps Algo04MultiSlider::readTaps() const
{
    Taps latest { {}, juce::roundToInt (processor.getPlainValue (tapCountId)) };

    for (int tap = 0; tap < maxTaps; ++tap)
        latest.levels[(size_t) tap] = processor.parameter (tapLevel (line, tap)).getValue();

    return latest;
}

void Algo04MultiSlider::drawLevelAt (juce::Point<float> position)
{
    if (getLocalBounds().contains ((int) position.x, (int) position.y))
        lastBar = std::clamp ((int) (position.x / getBarWidth()), 0, maxTaps - 1);

    // The top of the component is 1 and the bottom 0: at a height of 200, a y of 50 gives 0.75.
    // Drags beyond either edge are held at the limits.
    const auto level = std::clamp (1.0f - position.y / (float) getHeight(), 0.0f, 1.0f);
    processor.parameter (tapLevel (line, lastBar)).setValueNotifyingHost (level);
    update();
}

void Algo04MultiSlider::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (0.0f, 0.1f * unit);
    const auto thickness = 0.3f * unit;
    juce::Path tracks, usedBars, unusedBars;

    for (int tap = 0; tap < maxTaps; ++tap)
    {
        const juce::Point foot { ((float) tap + 0.5f) * getBarWidth(), area.getBottom() };
        const auto top = foot.translated (0.0f, -taps.levels[(size_t) tap] * area.getHeight());

        addLine (tracks, foot.withY (area.getY()), foot);
        addLine (tap < taps.activeBars ? usedBars : unusedBars, top, foot);
    }

    g.setColour (withAlphaByte (colorLight2, 0x0d));
    strokeRounded (g, tracks, thickness);
    g.setColour (colorHighlight2);
    strokeRounded (g, usedBars, thickness);
    g.setColour (withAlphaByte (colorHighlight2, 0x33));
    strokeRounded (g, unusedBars, thickness);
}
