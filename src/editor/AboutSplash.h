#pragma once

#include "controls/Drawing.h"
#include "editor/Faceplate.h"

/** The credits under slowly rippling lines. Covers the window until it is clicked. */
class AboutSplash final : public juce::Component
{
public:
    AboutSplash();

    /** Shows the overlay, its ripples starting afresh. */
    void open();

    /** Moves the ripples on; to be called on every tick. */
    void update();

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override { setVisible (false); }

private:
    juce::Path makeRipples() const;

    juce::Component header; // lets only the top of the faceplate show
    Faceplate faceplate;
    float unit = defaultUnit;
    float phase = 0.0f; // in radians

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutSplash)
};
