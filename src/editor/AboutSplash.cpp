/*
 * Draws the credits and, over them and the header, a set of wavy lines that move outwards from a
 * point below the middle. Each update() advances the phase and repaints; makeRipples() then builds
 * the lines anew from that phase and the current size.
 */
#include "editor/AboutSplash.h"

namespace
{
constexpr auto credits = "DSP & Design: The Halvane developers\n"
                         "GUI & Design: The Halvane developers\n"
                         "\n"
                         "Info & Support: tarnwell.example\n"
                         "\n"
                         "Version: " JucePlugin_VersionString "\n"
                         "\n"
                         "2026 " JucePlugin_Manufacturer "\n"
                         "All rights reserved.";

// A full cycle takes about 126 ticks.
constexpr float radiansPerTick = 0.05f;
} // namespace

AboutSplash::AboutSplash()
{
    setOpaque (true);
    // Children get no clicks, so a click on the header closes the splash too.
    setInterceptsMouseClicks (true, false);
    header.addAndMakeVisible (faceplate);
    addAndMakeVisible (header);
}

void AboutSplash::resized()
{
    unit = 0.01f * (float) getWidth();
    // Full size, so that the artwork keeps its scale; the lower header clips it.
    faceplate.setBounds (getLocalBounds());
    place (header, { 100.0f, 5.0f }, unit);
}

void AboutSplash::open()
{
    phase = 0.0f;
    setVisible (true);
}

void AboutSplash::update()
{
    if (! isShowing())
        return;

    // Wrapping at a full turn is invisible, as the cosine repeats there.
    phase = std::fmod (phase + radiansPerTick, juce::MathConstants<float>::twoPi);
    repaint();
}

void AboutSplash::paint (juce::Graphics& g)
{
    g.fillAll (colorDark2);

    g.setColour (colorLight2);
    g.setFont (1.75f * unit);
    // The credits have nine lines, which leaves one for wrapping.
    g.drawFittedText (credits, inPixels ({ 2.75f, 6.0f, 25.0f, 30.0f }, unit).toNearestInt(),
                      juce::Justification::topLeft, 10);
}

void AboutSplash::paintOverChildren (juce::Graphics& g)
{
    g.setColour (withAlphaByte (colorHighlight2, 0x40));
    strokeRounded (g, makeRipples(), 0.1f * unit);
}

juce::Path AboutSplash::makeRipples() const
{
    const juce::Point centre { 0.5f * (float) getWidth(), 0.6f * (float) getHeight() };
    juce::Path path;

    // The waves grow with a large window, where the lines would otherwise be too coarse for them and tangle.
    const auto pixelsPerRadian = 40.0f * std::max (1.0f, unit / defaultUnit);

    for (auto y = -centre.y; y < centre.y; y += 2.0f * unit)
    {
        path.startNewSubPath (-unit, centre.y);

        // Points run from the left edge to 5 units past the right one, so no line ends inside the
        // window.
        for (auto x = -centre.x; x < centre.x + 6.0f * unit; x += 5.0f * unit)
        {
            const auto lift = 4.0f * unit * std::cos (std::hypot (x, y) / pixelsPerRadian - phase);
            path.lineTo (centre.translated (x, y - lift));
        }
    }

    return path;
}
