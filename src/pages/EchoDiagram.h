#pragma once

#include "controls/Drawing.h"
#include "core/PluginProcessor.h"

/** The repeats of the two delay lines as trains of strokes, line 1 upwards and line 2 downwards. Their spacing follows
    the delay times, their number and decay the Regen.
*/
class EchoDiagram final : public juce::Component
{
public:
    enum class Direction
    {
        rightwards,
        leftwards
    };

    EchoDiagram (const HalvaneAudioProcessor&, Direction);

    /** Takes the top of its page, above the row of knobs. */
    void fitInto (const Component& page, float pageUnit);

    /** To be called on every tick: the times also change with the host's tempo. */
    void update();

    void paint (juce::Graphics&) override;

private:
    struct Echoes
    {
        bool operator== (const Echoes&) const = default;

        std::array<float, numLines> seconds;
        int repeats;
    };

    Echoes readEchoes() const;
    juce::Path makeTrain (float seconds, float baseLine, float firstLength) const;

    const HalvaneAudioProcessor& processor;
    const Direction direction;
    Echoes echoes = readEchoes();
    float unit = defaultUnit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EchoDiagram)
};
