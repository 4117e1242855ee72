/*
 * Paints the caption and the value, to two decimals, below the ring that Dial draws. Both lines
 * are placed from the width and the unit, 1.3 units apart.
 */
#include "controls/UnAdvancedKnob.h"

void UnAdvancedKnob::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const juce::Rectangle line { 0.0f, 0.95f * width, width, 2.0f * unit };

    g.setColour (textColourFor (*this));
    g.setFont (1.5f * unit);
    g.drawText (caption, line.translated (0.0f, -1.8f * unit), juce::Justification::centred);

    g.setColour (withAlphaByte (textColourFor (*this), 0x80));
    g.setFont (1.4f * unit);
    g.drawText (juce::String (getValue(), 2), line.translated (0.0f, -0.5f * unit), juce::Justification::centred);

    drawSmallDial (g, style, 0.5f * unit);
}
