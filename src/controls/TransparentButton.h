#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A button that only takes the clicks. Its owner paints the look underneath, from the button's bounds and state. */
class TransparentButton : public juce::TextButton
{
public:
    explicit TransparentButton (const juce::String& name = {})
    {
        setName (name);
        setAlpha (0.0f);
    }
};

/** A TransparentButton that is switched on and off by its clicks. */
class TransparentToggle : public TransparentButton
{
public:
    explicit TransparentToggle (const juce::String& name = {}) : TransparentButton (name)
    {
        setClickingTogglesState (true);
    }
};
