#pragma once

#include "controls/Drawing.h"

/** The diffuser as concentric rings of dots that wobble. */
class EyeCandyDiffusor final : public juce::Component
{
public:
    /** The parameters, each from 0 to 1. */
    struct Settings
    {
        float size;      // spreads the rings
        float diffusion; // makes the dots larger and fainter
        float modRate;   // speeds the wobble up
        float modDepth;  // pushes the middle rings outwards
    };

    explicit EyeCandyDiffusor (const Settings&);

    /** To be called on every tick. The wobble stands still while the display is hidden. */
    void advance (const Settings&);

    void paint (juce::Graphics&) override;

    float unit = defaultUnit;

private:
    struct Ring
    {
        float radius;                               // at rest, before it is scaled to pixels
        std::vector<juce::Point<float>> directions; // of its dots, from the centre
    };

    float getRadiusInPixels (const Ring&) const;

    std::vector<Ring> rings;
    Settings settings;
    juce::int64 phase = 0; // in ticks

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EyeCandyDiffusor)
};
