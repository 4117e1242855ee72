#pragma once

#include "controls/RowSlider.h"
#include "controls/TransparentButton.h"
#include "pages/PanelBase.h"

/** What the pages of the algorithms that change speed or pitch share: the list of Quantize modes, a switch below it,
    and readouts that show the quantised value in place of a knob's own.
*/
class PanelQuantized : public PanelBase
{
public:
    void update() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

protected:
    enum class Notation
    {
        factor,  // 0.50x
        withSign // +0.50
    };

    struct Controls
    {
        Param quantize, toggle;
        const char* toggleLabel;
        int numReadouts; // for that many knobs from the top of the table
        Notation notation;
    };

    PanelQuantized (EditorServices&, std::span<const KnobPlace>, const Controls&);

private:
    struct Readout
    {
        const AdvancedKnob& knob;
        float value;
    };

    void drawChoice (juce::Graphics&, juce::Rectangle<float> row, const juce::String& label, bool isOn) const;
    void drawModeList (juce::Graphics&) const;

    juce::Rectangle<float> getStrip (const Readout&) const;
    juce::String getText (const Readout&) const;

    const Controls controls;
    const juce::StringArray modeNames;
    std::vector<Readout> readouts;
    TransparentToggle toggleButton;
    RowSlider quantizeSlider;
};
