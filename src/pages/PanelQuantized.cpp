/*
 * Puts a list of modes and a switch beside the derived page's knobs, and covers the value of the
 * first few knobs with a quantised one. The controls take the input, while the page draws the list
 * and the switch's label and dot from their state. Readouts are polled in update() and drawn in
 * paintOverChildren(), after the knobs have painted themselves.
 */
#include "pages/PanelQuantized.h"

#include "pages/Polling.h"

PanelQuantized::PanelQuantized (EditorServices& editor, std::span<const KnobPlace> knobTable, const Controls& shared)
    : PanelBase (editor, knobTable),
      controls (shared),
      modeNames (processor.parameter (controls.quantize).getAllValueStrings())
{
    // Pairs readouts with knobs by table order, so numReadouts must not exceed the number of rows.
    // The readouts keep references, so the knobs have to stay in place.
    for (int i = 0; i < controls.numReadouts; ++i)
        readouts.push_back ({ *knobs[i], processor.getQuantizedSpeedOrPitch (knobs[i]->id) });

    addAndMakeVisible (toggleButton);
    editor.attachButton (controls.toggle, toggleButton);

    // At alpha 0 the slider still takes the mouse, while drawModeList() supplies what is seen.
    quantizeSlider.setAlpha (0.0f);
    addAndMakeVisible (quantizeSlider);
    editor.attachSlider (controls.quantize, quantizeSlider);
}

void PanelQuantized::update()
{
    PanelBase::update();

    // The new value is stored as it is compared, so a change causes one repaint, limited to the
    // strip.
    for (auto& readout : readouts)
        if (takeIfChanged (readout.value, processor.getQuantizedSpeedOrPitch (readout.knob.id)))
            repaintArea (getStrip (readout));
}

void PanelQuantized::resized()
{
    PanelBase::resized();
    place (quantizeSlider, { 12.0f, 1.0f, 8.0f, 10.0f }, unit);
    place (toggleButton, { 12.0f, 14.5f, 8.0f, 2.5f }, unit);
}

//==============================================================================
void PanelQuantized::paint (juce::Graphics& g)
{
    drawChoice (g, toggleButton.getBounds().toFloat(), controls.toggleLabel, toggleButton.getToggleState());
    drawModeList (g);
}

void PanelQuantized::drawModeList (juce::Graphics& g) const
{
    // Row areas are relative to the slider and have to be moved into the page's coordinates.
    const auto origin = quantizeSlider.getPosition().toFloat();
    const auto selected = juce::roundToInt (quantizeSlider.getValue());

    for (int mode = 0; mode < modeNames.size(); ++mode)
        drawChoice (g, quantizeSlider.getRowArea (mode) + origin, modeNames[mode], mode == selected);
}

void PanelQuantized::drawChoice (juce::Graphics& g, juce::Rectangle<float> row, const juce::String& label,
                                 bool isOn) const
{
    // The label starts one row height in, leaving a square for the dot. In a row 2.5 units high
    // the dot is 1.5 units across.
    drawLabel (g, label, row.translated (row.getHeight(), 0.0f), juce::Justification::centredLeft);

    g.setColour (colorHighlight2.withAlpha (isOn ? 1.0f : 0.15f));
    g.fillEllipse (row.withWidth (row.getHeight()).reduced (0.5f * unit));
}

//==============================================================================
void PanelQuantized::paintOverChildren (juce::Graphics& g)
{
    for (const auto& readout : readouts)
    {
        const auto strip = getStrip (readout);

        // Hides the knob's own value, but not the descenders of its caption.
        g.setColour (colorDark1);
        // Whole-pixel edges keep a half-covered row from letting the old text shine through.
        g.fillRect (strip.withTrimmedTop (0.25f * unit).toNearestIntEdges());

        g.setColour (withAlphaByte (textColourFor (readout.knob), 0x80));
        g.setFont (1.4f * unit);
        g.drawText (getText (readout), strip, juce::Justification::centredTop);
    }
}

juce::Rectangle<float> PanelQuantized::getStrip (const Readout& readout) const
{
    // On a knob 9 units high the strip runs from 7.75 to 10.25 units, past the knob's lower edge,
    // which is another reason for the page to draw it.
    return readout.knob.getBounds().toFloat().translated (0.0f, 7.75f * unit).withHeight (2.5f * unit);
}

juce::String PanelQuantized::getText (const Readout& readout) const
{
    // Anything that would round to zero becomes exactly 0, so -0.004 and 0.004 both read "0.00",
    // the latter without a plus sign.
    const auto value = std::abs (readout.value) < 0.005f ? 0.0f : readout.value; // never "-0.00"
    const juce::String number (value, 2);

    if (controls.notation == Notation::factor)
        return number + "x";

    // Negative numbers bring their own sign: 0.5 reads "+0.50" and -0.5 reads "-0.50".
    return value > 0.0f ? "+" + number : number;
}
