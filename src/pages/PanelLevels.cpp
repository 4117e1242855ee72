/*
 * Shows level knobs, a mute switch and four meters. The meters' peaks are atomics in the
 * processor; update() turns them into a shown level with a slow fall, and paint() draws only that
 * level. An area is repainted when its number of lit bars changes, not whenever the level does.
 */
#include "pages/PanelLevels.h"

namespace
{
// clang-format off
constexpr KnobPlace knobTable[] {
    { Param::inputBalance, {  3,  7 }, Arc::fromTop },
    { Param::inputLevel,   {  3, 16 } },
    { Param::width,        { 21,  7 }, Arc::symmetric },
    { Param::regenBalance, { 30,  7 }, Arc::fromTop },
    { Param::delay1Pan,    { 21, 16 }, Arc::fromTop },
    { Param::delay2Pan,    { 30, 16 }, Arc::fromTop },
    { Param::wetBalance,   { 48,  7 }, Arc::fromTop },
    { Param::outputLevel,  { 48, 16 } },
};
// clang-format on

constexpr int numBars = 50;
// One bar of 50 per tick, so a full meter takes 50 ticks to empty.
constexpr float fallPerTick = 0.02f;

// Rounds up, so that the faintest signal lights a bar: 0.01 gives 1, 0.5 gives 25 and 0 gives
// none.
int litBars (float level) { return (int) std::ceil (level * numBars); }
} // namespace

PanelLevels::PanelLevels (EditorServices& editor) : PanelBase (editor, knobTable), muteSwitch (editor, Param::mute)
{
    addAndMakeVisible (muteSwitch);
}

void PanelLevels::update()
{
    // Levels stand still meanwhile and go on falling from there once the page is back.
    if (! isOnShow (*this))
        return;

    PanelBase::update();

    for (auto& meter : meters)
    {
        const auto litBefore = litBars (meter.level);
        // A higher peak wins at once; otherwise the level falls by one step, but not below the
        // peak. Relaxed order will do, as no other data is read on the strength of this value.
        meter.level = std::max (meter.level - fallPerTick, meter.peak.load (std::memory_order_relaxed));

        if (litBars (meter.level) != litBefore)
            repaintArea (getArea (meter));
    }
}

void PanelLevels::resized()
{
    PanelBase::resized();
    place (muteSwitch, { 6.25f, 1.5f, 2.5f, 2.5f }, unit);
}

void PanelLevels::paint (juce::Graphics& g)
{
    drawLabelBelow (g, "Mute", muteSwitch, 2.5f);
    drawLabel (g, "Input", inPixels ({ 13.0f, 22.0f, 8.0f, 3.0f }, unit));
    drawLabel (g, "Output", inPixels ({ 40.0f, 22.0f, 8.0f, 3.0f }, unit));

    for (const auto& meter : meters)
        drawMeter (g, meter);
}

juce::Rectangle<float> PanelLevels::getArea (const Meter& meter) const
{
    return inPixels ({ meter.x, 2.0f, 2.0f, 20.0f }, unit);
}

void PanelLevels::drawMeter (juce::Graphics& g, const Meter& meter) const
{
    const auto area = getArea (meter).reduced (0.25f * unit);
    // A rectangle without height on the bottom edge, grown to 0.2 units. It reaches 0.1 below the
    // area, within the 0.25 trimmed off above, so repainting getArea() still covers it.
    const auto lowestBar = area.withTop (area.getBottom()).expanded (0.0f, 0.1f * unit);

    const auto fillBars = [&] (int count, juce::Colour colour)
    {
        g.setColour (colour);

        for (int bar = 0; bar < count; ++bar)
            g.fillRect (lowestBar.translated (0.0f, -(float) bar * area.getHeight() / numBars));
    };

    // All bars go down dark first, then the lit ones cover them from the bottom up.
    fillBars (numBars, colorDark2);
    fillBars (litBars (meter.level), colorHighlight1);
}
