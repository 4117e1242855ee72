#pragma once

#include "pages/PanelQuantized.h"

/** The page of the Dual-Delta Delay, with a dial for each line that turns at the line's speed. */
class PanelAlgo03 final : public PanelQuantized
{
public:
    explicit PanelAlgo03 (EditorServices&);

    void update() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void drawDial (juce::Graphics&, size_t line) const;

    std::array<float, numLines> dialAngles {}; // in radians
};
