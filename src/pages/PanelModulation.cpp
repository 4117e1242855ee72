/*
 * Draws three source columns and a destination column, and edits the gains that link them. On a
 * tick, update() reads the gains back into the amount sliders and pushes new values into the four
 * traces. In the other direction, a slider's callback writes its gain for whatever destinationID
 * holds at that moment. Silent slider updates keep the polling from writing back what it has just
 * read. The shadow image is made in resized(), so that has to come before paint().
 */
#include "pages/PanelModulation.h"

namespace
{
// clang-format off
constexpr KnobPlace knobTable[] {
    { Param::lfo1Rate,         {  0.25f, 8.5f } },
    { Param::lfo1Shape,        {  6.05f, 8.5f } },
    { Param::lfo1Skew,         { 11.85f, 8.5f } },
    { Param::lfo1Level,        { 17.65f, 8.5f } },
    { Param::lfo2Rate,         { 25.25f, 8.5f } },
    { Param::lfo2Shape,        { 31.05f, 8.5f } },
    { Param::lfo2Skew,         { 36.85f, 8.5f } },
    { Param::lfo2Level,        { 42.65f, 8.5f } },
    { Param::envelopeHighPass, { 50.25f, 8.5f } },
    { Param::envelopeSense,    { 56.05f, 8.5f }, Arc::fromTop },
    { Param::envelopeAttack,   { 61.85f, 8.5f } },
    { Param::envelopeDecay,    { 67.65f, 8.5f } },
};
// clang-format on

// In the order of ModSource, which is also that of the columns.
constexpr std::array headers { "LFO 1", "LFO 2", "Envelope Follower" };
// Indexed by source number, like the headers, so both must keep the order of the enum.
constexpr std::array labels { "LFO1", "LFO2", "Env" };

// Headers and dividers split the real width by numColumns, while controls and traces use
// columnWidth. The two agree when the page is 100 units wide.
constexpr int destinationColumn = 3, numColumns = 4;
constexpr int firstAmountID = 10000, longestDestinationName = 24;

// In units.
constexpr float columnWidth = 25.0f, knobWidth = 6.5f, knobHeight = 7.5f, traceThickness = 0.1f;

// The trace swings 35% of the centre line's height to either side, from about 3.66 to 7.59 units
// down. Column 1 starts at 27.5 units.
juce::Rectangle<float> traceArea (int column, float unit)
{
    constexpr auto centreLine = 5.625f, swing = 0.35f * centreLine;
    return inPixels ({ 2.5f + columnWidth * (float) column, centreLine - swing, 19.8f, 2.0f * swing }, unit);
}
} // namespace

// The slider's label is looked up through id, which is declared first and therefore already set.
PanelModulation::Source::Source (ModSource source, Param toggle, Artwork::Name icon)
    : id (source), toggleId (toggle), toggleIcon (icon, colorLight1), amountSlider (labels[(size_t) id], Arc::fromTop)
{
    // IDs 10000 to 10002 lie far above the parameter numbers, which end at 107, so
    // parameterWithNumber() finds no parameter for them.
    amountSlider.setComponentID (juce::String (firstAmountID + (int) id));
    amountSlider.setRange (-1.0, 1.0);
    amountSlider.setDoubleClickReturnValue (true, 0.0);
    amountSlider.colour = colorLight2;
}

PanelModulation::PanelModulation (EditorServices& editor) : PanelBase (editor, knobTable, { knobWidth, knobHeight })
{
    setOpaque (true);

    for (auto* knob : knobs)
    {
        knob->colour = colorLight2;
        knob->setModulatable (false);
    }

    for (auto& source : sources)
    {
        addAndMakeVisible (source.amountSlider);
        addAndMakeVisible (source.toggleButton);
        editor.attachButton (source.toggleId, source.toggleButton);
        // The whole page is repainted, which also renews the icon that drawSource() dims while the
        // toggle is off.
        source.toggleButton.onClick = [this] { repaint(); }; // Sync changes how a rate reads

        // The reference to the source stays good because the array is a member and the page cannot
        // be copied. The destination is read at the time of the call, not captured.
        source.amountSlider.onValueChange = [this, &source]
        { processor.setModGain (source.id, destinationID, (float) source.amountSlider.getValue()); };
    }

    showAmounts();
}

void PanelModulation::setModDest (Param id, bool chosenByClick)
{
    // Comes before the sliders are set, because their callbacks write to destinationID. A slider
    // notifies only if its value changes: going by click from a destination with 0.5 to one with 0
    // writes a gain of 0 for the new one, while going from 0 to 0 writes nothing.
    destinationID = id;
    destinationTrace.clear();

    for (auto& source : sources)
        source.amountSlider.setValue (processor.getModGain (id, source.id),
                                      chosenByClick ? juce::sendNotificationAsync : juce::dontSendNotification);

    // Only the last column depends on the destination. The division rounds down, so its first
    // pixel is included.
    repaint (getLocalBounds().withLeft (getWidth() * destinationColumn / numColumns));
}

void PanelModulation::update()
{
    showAmounts(); // a load may have replaced the connections

    for (auto& source : sources)
        advance (source.trace, (int) source.id, processor.getModSourceValue (source.id));

    advance (destinationTrace, destinationColumn, processor.getModulationReadout (destinationID));
}

void PanelModulation::showAmounts()
{
    // Without the silent setting, each change found by polling would be written back as if the
    // user had turned the knob.
    for (auto& source : sources)
        source.amountSlider.setValue (processor.getModGain (destinationID, source.id), juce::dontSendNotification);
}

// The value is stored in any case; only the repaint is skipped, so a flat trace costs no drawing.
void PanelModulation::advance (Trace& trace, int column, float value)
{
    // The margin holds the mitres of sharp corners.
    if (trace.push (value))
        repaintArea (traceArea (column, unit).expanded (4.0f * traceThickness * unit));
}

//==============================================================================
void PanelModulation::resized()
{
    PanelBase::resized();

    for (auto& source : sources)
    {
        // The toggles line up with the first knob of their columns, at 0.25, 25.25 and 50.25
        // units. The amount sliders sit side by side in the last column, from 77.5 to 97.
        const auto index = (float) source.id;
        place (source.toggleButton, { 0.25f + columnWidth * index, 1.0f, knobWidth, 2.0f }, unit);
        place (source.amountSlider, { 77.5f + knobWidth * index, 8.5f, knobWidth, knobHeight }, unit);
    }

    renderShadow();
}

// Casts the shadow of a page-sized rectangle that ends just above the image. It is shifted left by
// half its width, so that its side edges stay away from the single pixel column that is kept. With
// a unit of 8 the offset is 8, the radius 24 and the image 32 pixels high.
void PanelModulation::renderShadow()
{
    const auto offset = std::max (1, (int) unit), radius = 3 * offset;

    juce::Path above;
    above.addRectangle (getLocalBounds().translated (-getWidth() / 2, -getHeight()));

    shadow = { juce::Image::ARGB, 1, offset + radius, true };
    juce::Graphics g (shadow);
    juce::DropShadow (withAlphaByte (juce::Colours::black, 0x26), radius, { 0, offset }).drawForPath (g, above);
}

void PanelModulation::paint (juce::Graphics& g)
{
    g.fillAll (colorDark1);
    g.setTiledImageFill (shadow, 0, 0, 1.0f);
    g.fillRect (0, 0, getWidth(), shadow.getHeight());

    for (const auto& source : sources)
        drawSource (g, source);

    const auto destinationName = processor.parameter (destinationID).getName (longestDestinationName);
    drawHeader (g, destinationColumn, "Destination: " + destinationName);

    g.setColour (colorHighlight2);
    destinationTrace.draw (g, traceArea (destinationColumn, unit), traceThickness * unit);
}

void PanelModulation::drawHeader (juce::Graphics& g, int column, const juce::String& text) const
{
    const auto width = (float) getWidth() / numColumns;
    drawLabel (g, text, { (float) column * width, unit, width, 2.0f * unit }, juce::Justification::centredTop);
}

void PanelModulation::drawSource (juce::Graphics& g, const Source& source) const
{
    const auto column = (int) source.id;
    const auto rightEdge = (float) ((column + 1) * getWidth()) / numColumns;
    const auto& button = source.toggleButton;

    g.setColour (colorDark2);
    // A divider 0.2 units wide, centred on the column's right edge.
    g.fillRect (inPixels ({ -0.1f, 1.0f, 0.2f, 15.0f }, unit).translated (rightEdge, 0.0f));
    drawHeader (g, column, headers[(size_t) column]);

    g.setColour (colorHighlight1);
    source.trace.draw (g, traceArea (column, unit), traceThickness * unit);

    source.toggleIcon.draw (g, button.getBounds().toFloat().reduced (0.25f * unit),
                            button.getToggleState() ? 1.0f : 0.25f);
}
