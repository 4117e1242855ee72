/*
 * Extends a page of knobs by an echo diagram whose trains start at the right, and by a switch
 * outside the knob table.
 */
#pragma once

#include "controls/AdvancedSwitch.h"
#include "pages/EchoDiagram.h"
#include "pages/PanelBase.h"

/** The page of the Reverse Delay. */
class PanelAlgo02 final : public PanelBase
{
public:
    explicit PanelAlgo02 (EditorServices&);

    void update() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    EchoDiagram diagram { processor, EchoDiagram::Direction::leftwards };
    AdvancedSwitch reflectSwitch;
};
