/*
 * Puts two bar editors for the tap levels between the knobs, one per delay line, and draws a
 * caption under each. The base class handles the knobs, and update() passes the tick on to both
 * editors, which do their own polling and repainting.
 */
#include "pages/PanelAlgo04.h"

namespace
{
// clang-format off
constexpr KnobPlace knobTable[] {
    { Param::multiTapCount1,    {  3,  2 }, Arc::fromStart, notModulatable },
    { Param::multiTapCount2,    {  3, 12 }, Arc::fromStart, notModulatable },
    { Param::multiTapHighCut,   { 41,  2 }, Arc::fromEnd },
    { Param::multiTapLowCut,    { 41, 12 } },
    { Param::multiTapSpread,    { 50,  2 }, Arc::fromTop },
    { Param::multiTapCrossfeed, { 50, 12 } },
};
// clang-format on
} // namespace

PanelAlgo04::PanelAlgo04 (EditorServices& editor) : PanelBase (editor, knobTable)
{
    addAndMakeVisible (levels1);
    addAndMakeVisible (levels2);
}

void PanelAlgo04::update()
{
    PanelBase::update();
    levels1.update();
    levels2.update();
}

void PanelAlgo04::paint (juce::Graphics& g)
{
    // The text is aligned to the bottom of the shifted area: bars that end at 8.5 units get a
    // caption that ends at 10.25, above the next bars at 11.5.
    const auto below = [this] (const Component& levels)
    { return levels.getBounds().toFloat().translated (0.0f, 1.75f * unit); };

    g.setColour (colorLight2);
    g.setFont (1.5f * unit);
    g.drawText ("Delay 1 Tap Levels", below (levels1), juce::Justification::centredBottom);
    g.drawText ("Delay 2 Tap Levels", below (levels2), juce::Justification::centredBottom);
}

void PanelAlgo04::resized()
{
    PanelBase::resized();
    place (levels1, { 12.5f, 1.5f, 29.0f, 7.0f }, unit);
    place (levels2, { 12.5f, 11.5f, 29.0f, 7.0f }, unit);
}
