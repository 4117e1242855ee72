# JUCE's X11 windows, mended in a copy of juce_gui_basics that the plug-ins, the tests and the tools all compile: a
# component that a click gives the keyboard keeps it when the window's FocusIn arrives after the click.
#
# An editor embedded in a host's window is not the window that the window manager focuses. On every press in it, the
# window manager (openbox, and others that focus on click) first focuses the host's top-level window, and JUCE's peer
# is told FocusOut and forgets the component that had the keyboard. The press then reaches JUCE, whose peer takes the
# X focus back itself and gives the keyboard to the component clicked, say a text field. Only then is the FocusIn of
# the peer's own request read, and unmended it hands the keyboard back to the component that had it before the press,
# so the keys that arrive in the window all go to that one: a field clicked in a host's window never got a key. A top-
# level window is not refocused by the window manager when it is clicked, so it never met this.
#
# A FocusIn now restores the former component only when nothing in the window has the keyboard already.
function(halvane_mend_embedded_keys)
    set(module "${JUCE_MODULES_DIR}/juce_gui_basics")
    set(copies "${PROJECT_BINARY_DIR}/juce_gui_basics")

    halvane_read_juce(juce_gui_basics juce_gui_basics/juce_gui_basics.cpp)
    halvane_replace(juce_gui_basics 1 [[#include "native/x11/juce_linux_XWindowSystem.cpp"]]
                                      [[#include "juce_linux_XWindowSystem.cpp"]])

    halvane_read_juce(window_system juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp)
    halvane_replace(window_system 1 [[
    if (isFocused ((::Window) peer->getNativeHandle()) && ! peer->focused)
    {
        peer->focused = true;
        peer->handleFocusGain();
    }
]] [[
    if (isFocused ((::Window) peer->getNativeHandle()) && ! peer->focused)
    {
        peer->focused = true;

        // A click may have given the keyboard to a component already, before this FocusIn of the click's own request.
        if (! peer->getComponent().hasKeyboardFocus (true))
            peer->handleFocusGain();
    }
]])

    file(CONFIGURE OUTPUT "${copies}/juce_gui_basics.cpp" CONTENT "@juce_gui_basics@" @ONLY)
    file(CONFIGURE OUTPUT "${copies}/juce_linux_XWindowSystem.cpp" CONTENT "@window_system@" @ONLY)
    set_property(SOURCE "${copies}/juce_gui_basics.cpp" PROPERTY INCLUDE_DIRECTORIES "${module}")

    halvane_swap_source(juce_gui_basics "${module}/juce_gui_basics.cpp" "${copies}/juce_gui_basics.cpp")
endfunction()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    halvane_mend_embedded_keys()
endif()
