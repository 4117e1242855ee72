/*
 * Loads an embedded SVG by its enum name, recolours it if it is to be an icon, and draws it scaled
 * into an area.
 */
#include "controls/Artwork.h"

#include <BinaryData.h>

namespace
{
// In the order of Artwork::Name.
constexpr const char* resourceNames[] { "bg_svg",       "bg_algo_svg",    "btn_arrow_left_svg", "btn_arrow_right_svg",
                                        "fadclock_svg", "fadcpu_svg",     "faddiffuse_svg",     "fadinsert_svg",
                                        "fadlock_svg",  "fadvexpand_svg", "fad_loop_svg" };
} // namespace

Artwork::Artwork (Name name)
{
    int size = 0;
    // The enum value is the index into the table, so a new drawing needs an entry at the same
    // place in both.
    const auto* svg = BinaryData::getNamedResource (resourceNames[(size_t) name], size);
    drawable = juce::Drawable::createFromImageData (svg, (size_t) size);
}

Artwork::Artwork (Name name, juce::Colour colour) : Artwork (name)
{
    // Only exact black and white are replaced; other colours in the drawing stay as they are.
    drawable->replaceColour (juce::Colours::black, colour);
    drawable->replaceColour (juce::Colours::white, colour);
}

void Artwork::draw (juce::Graphics& g, juce::Rectangle<float> area, float opacity) const
{
    // Skips the work of rendering the paths when the area lies outside the region being repainted.
    if (g.clipRegionIntersects (area.getSmallestIntegerContainer()))
        drawable->drawWithin (g, area, juce::RectanglePlacement::centred, opacity);
}
