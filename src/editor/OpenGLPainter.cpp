#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/OpenGLPainter.h"

#if JUCE_LINUX
#include <GL/glx.h>
#endif

namespace
{
#if JUCE_LINUX
/** Many remote X displays do not, and the framework does not survive trying. */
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
} // namespace

void OpenGLPainter::attachIfPossible (juce::Component& component)
{
    if (context.getTargetComponent() == nullptr && component.getPeer() != nullptr && displaySupportsOpenGL())
        context.attachTo (component);
}

void OpenGLPainter::newOpenGLContextCreated()
{
    // The framework leaves a new context active on the render thread until its first frame. A window that closed
    // before then would free it there, and the next frame of any other window would touch it.
    juce::OpenGLContext::deactivateCurrentContext();
}
