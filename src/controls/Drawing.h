#pragma once

#include "controls/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The layout unit at the default window size. Every length in the interface is a multiple of the unit. */
constexpr float defaultUnit = 9.0f;

/** How often the window follows the processor and advances its animations. */
constexpr int tickMilliseconds = 33;

/** An area given in units, in pixels. */
inline juce::Rectangle<float> inPixels (juce::Rectangle<float> areaInUnits, float unit) { return areaInUnits * unit; }

/** Gives a component an area in units, with position and size each rounded to the nearest pixel. A component that has
    a unit of its own receives that first.
*/
template <typename ComponentType>
void place (ComponentType& component, juce::Rectangle<float> areaInUnits, float unit)
{
    if constexpr (requires { component.unit = unit; })
        component.unit = unit;

    component.setBounds (inPixels (areaInUnits, unit).toNearestInt());
}

/** Whether the component and all its parents inside the window are visible. Unlike Component::isShowing(), this does
    not ask the window system, so it is cheap enough for every tick.
*/
bool isOnShow (const juce::Component&);

/** The colour of a control's text, which lights up while the control is pressed. */
juce::Colour textColourFor (const juce::Component& control);

/** Adds a straight line that is not joined to the rest of the path. */
void addLine (juce::Path&, juce::Point<float> from, juce::Point<float> to);

/** Strokes in the current colour, with mitred joints and rounded ends. */
void strokeRounded (juce::Graphics&, const juce::Path&, float thickness);
