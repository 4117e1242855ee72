/*
 * Shows flying dots above the knobs and feeds them from update() with the output meters and two
 * parameters. The dots are stepped only while the page is on show, so a hidden page leaves them
 * where they were.
 */
#include "pages/PanelAlgo06.h"

namespace
{
// clang-format off
constexpr KnobPlace knobTable[] {
    { Param::granularPitch,       {  3,  2 } },
    { Param::granularPitchRandom, {  3, 12 } },
    { Param::granularSize,        { 21, 12 } },
    { Param::granularScatter,     { 30, 12 } },
    { Param::granularLowCut,      { 39, 12 } },
    { Param::granularHighCut,     { 48, 12 }, Arc::fromEnd },
};
// clang-format on
} // namespace

PanelAlgo06::PanelAlgo06 (EditorServices& editor)
    : PanelQuantized (editor, knobTable,
                      { .quantize = Param::granularQuantize,
                        .toggle = Param::granularRegrain,
                        .toggleLabel = "Regrain",
                        .numReadouts = 1,
                        .notation = Notation::withSign })
{
    addAndMakeVisible (eyeCandy);
}

void PanelAlgo06::update()
{
    PanelQuantized::update();

    // advance() expects values from 0 to 1, hence the normalised parameters.
    if (isOnShow (*this))
        eyeCandy.advance (processor.outputMeterLeft, processor.outputMeterRight,
                          normalisedValueOf (Param::granularScatter), normalisedValueOf (Param::granularSize));
}

void PanelAlgo06::resized()
{
    PanelQuantized::resized();
    // A new size clears the dots, since their positions are in pixels.
    place (eyeCandy, { 23.0f, 0.0f, 35.0f, 12.0f }, unit);
}
