#pragma once

#include "controls/Dial.h"
#include "controls/EditorServices.h"

/** The knob of a parameter, with its name, its value and how far modulation moves it. It attaches itself, and a click
    makes its parameter the modulation destination.
*/
class AdvancedKnob final : public Dial
{
public:
    enum class Variant
    {
        page,
        mainStrip // larger, shows the whole name, and its arc always grows from the start
    };

    AdvancedKnob (EditorServices&, Param, Arc = Arc::fromStart, Variant = Variant::page);

    /** A knob that is not modulatable draws no modulation arc and leaves the destination alone. */
    void setModulatable (bool);

    /** Follows the modulation; to be called on every tick. Repaints only if something has moved. */
    void update();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    const Param id;

private:
    void paintOnMainStrip (juce::Graphics&);
    void paintOnPage (juce::Graphics&);
    void drawModulationArc (juce::Graphics&);

    Circle getCircle() const;
    juce::String getValueText() const;

    EditorServices& editor;
    const juce::RangedAudioParameter& parameter;
    const Arc style;
    const Variant variant;
    bool modulatable = true;
    float modulationReadout = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedKnob)
};
