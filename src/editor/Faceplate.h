#pragma once

#include "controls/Artwork.h"
#include "controls/Palette.h"

/** The window's artwork. It is drawn once for each size and copied from then on. */
class Faceplate final : public juce::Component
{
public:
    Faceplate()
    {
        setOpaque (true);
        setBufferedToImage (true);
        setInterceptsMouseClicks (false, false);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (colorDark2);
        background.draw (g, getLocalBounds().toFloat());
    }

private:
    const Artwork background { Artwork::Name::background };
};
