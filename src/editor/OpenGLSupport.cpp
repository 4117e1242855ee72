/*
 * Asks the X server, under the X lock, for a framebuffer configuration of the kind a context will
 * request, and reports whether there was one; outside Linux the answer is true without a check.
 */
#include "editor/OpenGLSupport.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
#include <GL/glx.h>

bool displaySupportsOpenGL()
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();

    if (display == nullptr)
        return false;

    // What a juce::OpenGLContext asks for by default.
    constexpr int format[] { GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 16, None };

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    int numMatches = 0;

    if (auto* matches = glXChooseFBConfig (display, DefaultScreen (display), format, &numMatches))
        juce::X11Symbols::getInstance()->xFree (matches);

    return numMatches > 0;
}
#else
bool displaySupportsOpenGL() { return true; }
#endif
