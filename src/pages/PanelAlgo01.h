/*
 * Adds an echo diagram whose trains start at the left to a page of knobs.
 */
#pragma once

#include "pages/EchoDiagram.h"
#include "pages/PanelBase.h"

/** The page of the Stereo Delay. */
class PanelAlgo01 final : public PanelBase
{
public:
    explicit PanelAlgo01 (EditorServices&);

    void update() override;
    void resized() override;

private:
    EchoDiagram diagram { processor, EchoDiagram::Direction::rightwards };
};
