#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A mouse without a window. Its events go to whatever lies on top at a position, so a control that is hidden or
    covered does not get them.
*/
class Mouse
{
public:
    /** Positions are in the root's coordinates. */
    explicit Mouse (juce::Component& rootComponent) : root (rootComponent) { root.setVisible (true); }

    juce::Point<int> centreOf (const juce::Component& component) const
    {
        return root.getLocalPoint (&component, component.getLocalBounds().getCentre());
    }

    void press (juce::Point<int> position)
    {
        start = current = position;
        target = root.getComponentAt (position);
        send (&juce::Component::mouseDown);
    }

    void moveBy (juce::Point<int> distance)
    {
        current += distance;
        send (&juce::Component::mouseDrag);
    }

    void release() { send (&juce::Component::mouseUp); }

    void click (juce::Point<int> position)
    {
        press (position);
        release();
    }

    void click (const juce::Component& component) { click (centreOf (component)); }

    void doubleClick (const juce::Component& component)
    {
        click (component);
        click (component);
        send (&juce::Component::mouseDoubleClick);
    }

    /** Drags upwards by a share of a knob's travel, or downwards if that is negative. */
    void turn (const juce::Slider& knob, double share)
    {
        press (centreOf (knob));
        moveBy ({ 0, -juce::roundToInt (share * knob.getMouseDragSensitivity()) });
        release();
    }

private:
    void send (void (juce::Component::*handler) (const juce::MouseEvent&))
    {
        if (target == nullptr)
            return;

        const auto local = [this] (juce::Point<int> point) { return target->getLocalPoint (&root, point).toFloat(); };
        const auto now = juce::Time::getCurrentTime();

        (target->*handler) ({ juce::Desktop::getInstance().getMainMouseSource(), local (current),
                              juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, target, target, now,
                              local (start), now, 1, current != start });
    }

    juce::Component& root;
    juce::Component::SafePointer<juce::Component> target;
    juce::Point<int> start, current;
};
