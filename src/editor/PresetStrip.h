#pragma once

#include "controls/Artwork.h"
#include "controls/Palette.h"
#include "controls/TransparentButton.h"

/** The preset's name between the arrows that step through the presets. Covers the whole window, but only its buttons
    take the mouse.
*/
class PresetStrip final : public juce::Component
{
public:
    PresetStrip();

    /** The name is highlighted while the browser is open. Repaints only if something has changed. */
    void show (const juce::String& presetName, bool browserIsOpen);

    void paint (juce::Graphics&) override;
    void resized() override;

    TransparentButton previousButton { "AlgoDown" }, nextButton { "AlgoUp" }, presetsButton { "Presets" };

private:
    const Artwork leftArrow { Artwork::Name::arrowLeft, colorLight2 };
    const Artwork rightArrow { Artwork::Name::arrowRight, colorLight2 };
    juce::String title;
    bool highlighted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetStrip)
};
