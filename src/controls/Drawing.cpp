/*
 * Helpers that controls share for visibility, text colour and line drawing.
 */
#include "controls/Drawing.h"

bool isOnShow (const juce::Component& component)
{
    const auto* parent = component.getParentComponent();
    // The outermost component counts as shown without a look at its own visible flag, and the
    // first hidden one below it ends the climb.
    return parent == nullptr || (component.isVisible() && isOnShow (*parent));
}

juce::Colour textColourFor (const juce::Component& control)
{
    return control.isMouseButtonDown() ? colorLight1 : colorLight2;
}

void addLine (juce::Path& path, juce::Point<float> from, juce::Point<float> to)
{
    path.startNewSubPath (from);
    path.lineTo (to);
}

void strokeRounded (juce::Graphics& g, const juce::Path& path, float thickness)
{
    g.strokePath (path, { thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded });
}
