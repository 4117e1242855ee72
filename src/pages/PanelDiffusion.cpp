/*
 * Joins the diffuser's knobs and low-cut switch to an animation above them. On a tick, update()
 * polls the knobs and then hands four normalised parameter values to the animation, which has no
 * link to the processor here. The mix and the low cut do not reach it.
 */
#include "pages/PanelDiffusion.h"

namespace
{
// clang-format off
constexpr KnobPlace knobTable[] {
    { Param::diffuserSize,      {  3, 16 } },
    { Param::diffuserDiffusion, { 21, 16 } },
    { Param::diffuserModRate,   { 30, 16 } },
    { Param::diffuserModDepth,  { 39, 16 } },
    { Param::diffuserMix,       { 48, 16 } },
};
// clang-format on
} // namespace

PanelDiffusion::PanelDiffusion (EditorServices& editor)
    : PanelBase (editor, knobTable), lowCutSwitch (editor, Param::diffuserLowCut)
{
    setOpaque (true);
    addAndMakeVisible (diffusor);
    addAndMakeVisible (lowCutSwitch);
}

void PanelDiffusion::update()
{
    PanelBase::update();
    diffusor.advance (readSettings());
}

EyeCandyDiffusor::Settings PanelDiffusion::readSettings() const
{
    return { .size = normalisedValueOf (Param::diffuserSize),
             .diffusion = normalisedValueOf (Param::diffuserDiffusion),
             .modRate = normalisedValueOf (Param::diffuserModRate),
             .modDepth = normalisedValueOf (Param::diffuserModDepth) };
}

void PanelDiffusion::paint (juce::Graphics& g)
{
    // Has to cover the whole page, since an opaque component gets nothing drawn behind it.
    g.fillAll (colorDark1);
    drawLabelBelow (g, "Lo-Cut", lowCutSwitch, 3.0f);
}

void PanelDiffusion::resized()
{
    PanelBase::resized();
    place (lowCutSwitch, { 15.25f, 18.5f, 2.5f, 2.5f }, unit);

    const auto band = inPixels ({ 0.0f, 2.0f, 0.0f, 13.0f }, unit).withWidth ((float) getWidth());
    // Goes before setBounds(), which calls resized() at once when the size changes.
    diffusor.unit = unit;
    diffusor.setBounds (band.reduced (3.0f * unit, 0.0f).toNearestInt());
}
