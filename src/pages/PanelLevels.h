#pragma once

#include "controls/AdvancedSwitch.h"
#include "pages/PanelBase.h"

/** The levels, balances and pans of the signal chain, with meters that rise at once and fall slowly. */
class PanelLevels final : public PanelBase
{
public:
    explicit PanelLevels (EditorServices&);

    void update() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    struct Meter
    {
        const std::atomic<float>& peak;
        float x;            // in units
        float level = 0.0f; // as shown, 0 to 1
    };

    juce::Rectangle<float> getArea (const Meter&) const;
    void drawMeter (juce::Graphics&, const Meter&) const;

    AdvancedSwitch muteSwitch;
    std::array<Meter, 4> meters { { { processor.inputMeterLeft, 15.0f },
                                    { processor.inputMeterRight, 17.0f },
                                    { processor.outputMeterLeft, 42.0f },
                                    { processor.outputMeterRight, 44.0f } } };
};
