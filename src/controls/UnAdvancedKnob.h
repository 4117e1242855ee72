#pragma once

#include "controls/Dial.h"

/** A small knob with no parameter behind it. Its owner gives it a range and listens to it. */
class UnAdvancedKnob final : public Dial
{
public:
    UnAdvancedKnob (const juce::String& captionText, Arc arc) : caption (captionText), style (arc) {}

    void paint (juce::Graphics&) override;

private:
    const juce::String caption;
    const Arc style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UnAdvancedKnob)
};
