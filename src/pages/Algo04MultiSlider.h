#pragma once

#include "controls/Drawing.h"
#include "core/PluginProcessor.h"

/** The tap levels of one Multi-Tap line as bars that the mouse draws. Taps beyond the line's count are dimmed, but can
    be edited like the others.
*/
class Algo04MultiSlider final : public juce::Component
{
public:
    Algo04MultiSlider (HalvaneAudioProcessor&, int line, Param tapCount);

    /** To be called on every tick. */
    void update();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent& event) override { drawLevelAt (event.position); }
    void mouseDrag (const juce::MouseEvent& event) override { drawLevelAt (event.position); }

    float unit = defaultUnit;

private:
    struct Taps
    {
        bool operator== (const Taps&) const = default;

        std::array<float, maxTaps> levels;
        int activeBars;
    };

    Taps readTaps() const;
    void drawLevelAt (juce::Point<float>);
    float getBarWidth() const { return (float) getWidth() / maxTaps; }

    HalvaneAudioProcessor& processor;
    const int line;
    const Param tapCountId;
    Taps taps = readTaps();
    int lastBar = 0; // a drag that leaves the component stays with this bar

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Algo04MultiSlider)
};
