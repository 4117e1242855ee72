/*
 * Draws the title and both arrows itself, at the bounds of the three buttons that take the clicks.
 * The last name and highlight are kept, so that show can be called on every tick at little cost.
 */
#include "editor/PresetStrip.h"

#include "editor/EditorGrid.h"

PresetStrip::PresetStrip()
{
    // Clicks beside the buttons fall through to whatever lies behind the strip.
    setInterceptsMouseClicks (false, true);

    for (auto* button : { &previousButton, &presetsButton, &nextButton })
        addAndMakeVisible (button);
}

void PresetStrip::show (const juce::String& presetName, bool browserIsOpen)
{
    if (title == presetName && highlighted == browserIsOpen)
        return;

    title = presetName;
    highlighted = browserIsOpen;
    repaint (presetsButton.getBounds());
}

void PresetStrip::paint (juce::Graphics& g)
{
    const auto unit = EditorGrid (getLocalBounds()).unit;

    const auto drawArrow = [&] (const Artwork& arrow, const juce::Button& button)
    { arrow.draw (g, button.getBounds().toFloat().reduced (0.35f * unit), button.isMouseButtonDown() ? 1.0f : 0.5f); };

    drawArrow (leftArrow, previousButton);
    drawArrow (rightArrow, nextButton);

    g.setColour (highlighted ? colorHighlight2 : colorLight2);
    g.setFont (2.0f * unit);
    g.drawText (title, presetsButton.getBounds().toFloat(), juce::Justification::centred);
}

void PresetStrip::resized()
{
    const EditorGrid grid (getLocalBounds());

    // The three areas adjoin and are symmetric about the middle: -14 to -12, -12 to 12 and 12 to
    // 14.
    previousButton.setBounds (grid.fromMiddle ({ -14.0f, 1.5f, 2.0f, 2.0f }));
    presetsButton.setBounds (grid.fromMiddle ({ -12.0f, 1.5f, 24.0f, 2.0f }));
    nextButton.setBounds (grid.fromMiddle ({ 12.0f, 1.5f, 2.0f, 2.0f }));
}
