/*
 * Draws a round lamp, opaque while the button is on and at 0x26 of 0xff, about 15 percent,
 * otherwise.
 */
#include "controls/AdvancedSwitch.h"

AdvancedSwitch::AdvancedSwitch (EditorServices& editor, Param id)
{
    addAndMakeVisible (button);
    editor.attachButton (id, button);
}

void AdvancedSwitch::paint (juce::Graphics& g)
{
    g.setColour (withAlphaByte (colorHighlight2, button.getToggleState() ? 0xff : 0x26));
    g.fillEllipse (getLocalBounds().toFloat().reduced (0.2f * unit));
}
