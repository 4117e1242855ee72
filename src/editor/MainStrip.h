#pragma once

#include "controls/AdvancedKnob.h"
#include "controls/Artwork.h"
#include "controls/TransparentButton.h"

/** The four large knobs at the window's sides, each with the switch that belongs to it. Covers the whole window, but
    only its controls take the mouse.
*/
class MainStrip final : public juce::Component
{
public:
    explicit MainStrip (EditorServices&);

    /** Offers the Time knobs for modulation only if the algorithm can modulate them. */
    void setAlgorithm (Algorithm);

    /** To be called on every tick. */
    void update();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    /** A knob and the switch on its inner side. */
    struct Station
    {
        Station (EditorServices&, Param, Artwork::Name);

        AdvancedKnob knob;
        TransparentToggle toggle;
        const Artwork icon;
    };

    void placeStation (Station&, float knobColumn, float toggleColumn, float topRow);
    void drawToggle (juce::Graphics&, const Station&) const;

    Station time1, time2, regen, mix;
    const std::array<Station*, 4> stations { &time1, &time2, &regen, &mix };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainStrip)
};
