/*
 * Builds one knob for each row of a page's table, then polls, places and labels on behalf of the
 * derived page. The constructor adds the knobs in row order, and resized() pairs them with the
 * rows by index, so nothing may reorder or remove them in between.
 */
#include "pages/PanelBase.h"

PanelBase::PanelBase (EditorServices& editor, std::span<const KnobPlace> places, juce::Rectangle<float> knobSizeInUnits)
    : processor (editor.getProcessor()), knobPlaces (places), knobSize (knobSizeInUnits)
{
    for (const auto& row : knobPlaces)
    {
        auto* knob = knobs.add (std::make_unique<AdvancedKnob> (editor, row.id, row.arc));
        knob->setModulatable (row.modulatable);
        addAndMakeVisible (knob);
    }
}

void PanelBase::update()
{
    for (auto* knob : knobs)
        knob->update();
}

void PanelBase::resized()
{
    // Moves the common size to the row's position: { 3, 16 } with the default size becomes { 3,
    // 16, 9, 9 } in units.
    for (size_t i = 0; i < knobPlaces.size(); ++i)
        place (*knobs[(int) i], knobSize + knobPlaces[i].position, unit);
}

void PanelBase::drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                           juce::Justification justification) const
{
    g.setColour (colorLight2);
    g.setFont (1.75f * unit);
    g.drawText (text, area, justification);
}

void PanelBase::drawLabelBelow (juce::Graphics& g, const juce::String& text, const Component& control,
                                float dropInUnits) const
{
    // The 2 units on either side make room for a caption wider than its control: a switch 2.5
    // units wide gets 6.5.
    drawLabel (g, text,
               control.getBounds().toFloat().expanded (2.0f * unit, 0.0f).translated (0.0f, dropInUnits * unit));
}
