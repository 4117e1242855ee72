#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>

/** Grains as dots that fly in from the left: the left channel's above the middle and the right channel's below it,
    the farther out the louder. They slow down and bounce off the top and the bottom.
*/
class EyeCandyAlgo06 final : public juce::Component
{
public:
    EyeCandyAlgo06() = default;

    /** One step of the animation. The output meters and the two parameters all run from 0 to 1. */
    void advance (float outLeft, float outRight, float scatter, float size);

    void paint (juce::Graphics&) override;
    void resized() override { dots.clear(); }

private:
    /** In pixels, and pixels per tick. */
    struct GrainDot
    {
        juce::Point<float> position, velocity;
        float drift;
    };

    void addDot (float offset, float scatter);
    void move (GrainDot&) const;

    std::deque<GrainDot> dots; // the oldest first
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EyeCandyAlgo06)
};
