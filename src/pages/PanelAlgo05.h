#pragma once

#include "pages/PanelQuantized.h"

/** The page of the Multi-Head Delay, with a drum whose heads turn past the tape. */
class PanelAlgo05 final : public PanelQuantized
{
public:
    explicit PanelAlgo05 (EditorServices&);

    void update() override;
    void paint (juce::Graphics&) override;

private:
    struct Heads
    {
        bool operator== (const Heads&) const = default;

        float angle, sweep; // in radians
        float count;        // a fraction fades the last head in
    };

    Heads readHeads (float angle) const;
    juce::Rectangle<float> getDrumArea() const;
    void drawHeads (juce::Graphics&) const;
    void drawDrumAndTape (juce::Graphics&) const;

    Heads heads = readHeads (0.0f);
};
