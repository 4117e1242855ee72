#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One of the embedded drawings. */
class Artwork
{
public:
    enum class Name
    {
        background,
        algorithms,
        arrowLeft,
        arrowRight,
        clock,
        cpu,
        diffuse,
        insert,
        lock,
        levels,
        loop
    };

    explicit Artwork (Name);

    /** An icon: what is black or white in the drawing takes the colour. */
    Artwork (Name, juce::Colour);

    /** Centred in the area, as large as fits. */
    void draw (juce::Graphics&, juce::Rectangle<float> area, float opacity = 1.0f) const;

private:
    std::unique_ptr<juce::Drawable> drawable;
};
