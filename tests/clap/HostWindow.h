#pragma once

#include <juce_graphics/juce_graphics.h>

struct _XDisplay;

/** A host's window on an X server of its own, so that nothing else covers it or moves the mouse. It lies in the
    screen's corner, and DISPLAY names that server from then on. */
class HostWindow
{
public:
    HostWindow();
    ~HostWindow();

    void* getHandle() const { return reinterpret_cast<void*> (window); }
    void setSize (uint32_t width, uint32_t height);

    /** The bounds of the plug-in's window; empty while there is none to be seen. */
    juce::Rectangle<int> getChildBounds() const;

    /** The pixels on the screen. */
    std::vector<unsigned long> capture (juce::Rectangle<int>) const;

    /** Moves and clicks the real pointer, or types, with xdotool's commands. */
    static void mouse (const std::string& commands);

    /** From now on the window takes the keyboard focus on every press of a button inside it, before the press goes on
        to the window under the pointer, as window managers that focus on click do with a host's window. */
    void focusOnEveryPress();

    /** Answers what has come to the window; call it while waiting. */
    void idle();

private:
    juce::ChildProcess server;
    _XDisplay* display = nullptr;
    unsigned long window = 0;
    bool focusesOnPress = false;
};
