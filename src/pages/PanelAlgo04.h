/*
 * Holds one bar editor for each delay line, tied to that line's tap count, on a page of knobs.
 */
#pragma once

#include "pages/Algo04MultiSlider.h"
#include "pages/PanelBase.h"

/** The page of the Multi-Tap Delay. */
class PanelAlgo04 final : public PanelBase
{
public:
    explicit PanelAlgo04 (EditorServices&);

    void update() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    Algo04MultiSlider levels1 { processor, 0, Param::multiTapCount1 };
    Algo04MultiSlider levels2 { processor, 1, Param::multiTapCount2 };
};
