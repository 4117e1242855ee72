#pragma once

#include "controls/Artwork.h"
#include "controls/Drawing.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** An overlay with a picture of each algorithm. A click on one selects it and hides the overlay. */
class AlgoChooser final : public juce::Component
{
public:
    explicit AlgoChooser (juce::RangedAudioParameter& algorithmParameter);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    float unit = defaultUnit;
    std::function<void()> onChosen;

private:
    void drawGridLines (juce::Graphics&, juce::Rectangle<float> grid) const;
    void drawCell (juce::Graphics&, int index, juce::Rectangle<float> area) const;

    juce::RangedAudioParameter& parameter;
    const juce::StringArray valueStrings;
    const Artwork background { Artwork::Name::algorithms };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlgoChooser)
};
