#pragma once

#include "support/EditorRig.h"

/** What the user sees of a component now. Anything that it has failed to repaint is stale in here too. */
inline juce::Image lookAt (OpenEditor& open, const juce::Component& component)
{
    return open.screen.look().getClippedImage (open.boundsOf (component)).createCopy();
}

/** Around all pixels that show a colour at more than half strength over the dark background. */
inline juce::Rectangle<int> findColour (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> within)
{
    juce::Rectangle<int> found;

    for (int y = within.getY(); y < within.getBottom(); ++y)
    {
        for (int x = within.getX(); x < within.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (std::abs (pixel.getHue() - colour.getHue()) < 0.03f
                && pixel.getBrightness() > 0.5f * colour.getBrightness())
                found = found.getUnion ({ x, y, 1, 1 });
        }
    }

    return found;
}

inline juce::Rectangle<int> findColour (const juce::Image& image, juce::Colour colour)
{
    return findColour (image, colour, image.getBounds());
}
