#pragma once

#include "controls/Artwork.h"
#include "controls/Drawing.h"

/** A column of three icons that works as a vertical slider. Its value is the page's number, counted from the bottom. */
class PageSelector final : public juce::Slider
{
public:
    static constexpr int numPages = 3;

    PageSelector();

    int getPage() const { return juce::roundToInt (getValue()); }

    void paint (juce::Graphics&) override;

    float unit = defaultUnit;

private:
    const std::array<Artwork, numPages> icons { Artwork { Artwork::Name::levels, colorHighlight2 },
                                                Artwork { Artwork::Name::diffuse, colorHighlight2 },
                                                Artwork { Artwork::Name::cpu, colorHighlight2 } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageSelector)
};
