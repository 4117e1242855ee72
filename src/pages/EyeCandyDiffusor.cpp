/*
 * Builds the rings as unit directions once, and scales them to pixels whenever it paints.
 * advance() takes the settings and steps the phase, and getRadiusInPixels() turns both into the
 * current radius of a ring. The dots of a ring share that radius and keep their angles.
 */
#include "pages/EyeCandyDiffusor.h"

namespace
{
constexpr int innermost = 12, outermost = 192, ringSpacing = 12;

/** How far a ring can wobble: the most halfway out, and not at all at either end. */
float ringWeight (float radius)
{
    constexpr auto middle = 100.0f, largest = 70.0f;
    // The weight rises from 0 at radius 12 to 70 at 100 and falls back to 0 at 192, so a radius of
    // 56 gives 35.
    return juce::jmap (radius, middle, (float) (radius < middle ? innermost : outermost), largest, 0.0f);
}
} // namespace

EyeCandyDiffusor::EyeCandyDiffusor (const Settings& initial) : settings (initial)
{
    for (int radius = innermost; radius <= outermost; radius += ringSpacing)
    {
        auto& ring = rings.emplace_back (Ring { (float) radius, {} });
        // The number grows with the radius, from 6 dots to 96, which keeps the gap along the
        // circle the same in each ring at rest.
        const auto numDots = radius / 2;

        for (int dot = 0; dot < numDots; ++dot)
        {
            const auto angle = (float) dot / (float) numDots * juce::MathConstants<float>::twoPi;
            ring.directions.emplace_back (std::cos (angle), std::sin (angle));
        }
    }
}

void EyeCandyDiffusor::advance (const Settings& latest)
{
    settings = latest;

    if (isOnShow (*this))
    {
        ++phase;
        repaint();
    }
}

float EyeCandyDiffusor::getRadiusInPixels (const Ring& ring) const
{
    // The divisor falls from 25 to 2 as the rate goes from 0 to 1, so it does not reach 0.
    const auto time = (double) phase / (25.0 - 23.0 * settings.modRate);
    const auto wobble = 0.5f * (float) std::cos (ring.radius / 70.0 + time) + 0.5f * settings.modDepth;

    return (ring.radius + ringWeight (ring.radius) * wobble) * (0.03f + 0.08f * settings.size) * unit;
}

void EyeCandyDiffusor::paint (juce::Graphics& g)
{
    const auto diameter = (0.4f * settings.diffusion + 0.1f) * unit;
    const auto centre = getLocalBounds().getCentre().toFloat();
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (colorHighlight2.withAlpha (1.0f - 0.75f * settings.diffusion));

    for (const auto& ring : rings)
    {
        const auto radius = getRadiusInPixels (ring);

        for (const auto direction : ring.directions)
        {
            const auto dot = juce::Rectangle { diameter, diameter } + centre + direction * radius;

            if (dot.intersects (bounds))
                g.fillEllipse (dot);
        }
    }
}
