/*
 * Combines a table of knobs, handled by the base class, with an echo diagram that is updated and
 * resized from here.
 */
#include "pages/PanelAlgo01.h"

namespace
{
// clang-format off
constexpr KnobPlace knobTable[] {
    { Param::stereoSaturation, {  3, 12 } },
    { Param::stereoLowCut,     { 21, 12 } },
    { Param::stereoHighCut,    { 30, 12 }, Arc::fromEnd },
    { Param::stereoSpread,     { 39, 12 }, Arc::fromTop },
    { Param::stereoCrossfeed,  { 48, 12 } },
};
// clang-format on
} // namespace

PanelAlgo01::PanelAlgo01 (EditorServices& editor) : PanelBase (editor, knobTable) { addAndMakeVisible (diagram); }

void PanelAlgo01::update()
{
    PanelBase::update();
    diagram.update();
}

void PanelAlgo01::resized()
{
    PanelBase::resized();
    // The diagram keeps a unit of its own, which is renewed here.
    diagram.fitInto (*this, unit);
}
