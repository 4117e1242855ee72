/*
 * Sets up a page of knobs with an echo diagram above them and a labelled switch. The base class
 * works from the knob table, while the diagram and the switch are added and placed here.
 */
#include "pages/PanelAlgo02.h"

namespace
{
// clang-format off
constexpr KnobPlace knobTable[] {
    { Param::reverseSmoothing, {  3, 12 } },
    { Param::reverseLowCut,    { 21, 12 } },
    { Param::reverseHighCut,   { 30, 12 }, Arc::fromEnd },
    { Param::reverseCrossfeed, { 48, 12 } },
};
// clang-format on
} // namespace

PanelAlgo02::PanelAlgo02 (EditorServices& editor)
    : PanelBase (editor, knobTable), reflectSwitch (editor, Param::reverseReflect)
{
    addAndMakeVisible (diagram);
    addAndMakeVisible (reflectSwitch);
}

void PanelAlgo02::update()
{
    PanelBase::update();
    diagram.update();
}

void PanelAlgo02::paint (juce::Graphics& g) { drawLabelBelow (g, "Reflect", reflectSwitch, 3.0f); }

void PanelAlgo02::resized()
{
    PanelBase::resized();
    diagram.fitInto (*this, unit);
    // The switch sits in the gap that the knob table leaves between x = 3 and x = 21.
    place (reflectSwitch, { 15.25f, 14.5f, 2.5f, 2.5f }, unit);
}
