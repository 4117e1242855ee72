#pragma once

#include "pages/EyeCandyAlgo06.h"
#include "pages/PanelQuantized.h"

/** The page of the Granular Delay. */
class PanelAlgo06 final : public PanelQuantized
{
public:
    explicit PanelAlgo06 (EditorServices&);

    void update() override;
    void resized() override;

private:
    EyeCandyAlgo06 eyeCandy;
};
