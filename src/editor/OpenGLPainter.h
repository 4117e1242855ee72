#pragma once

#include <juce_opengl/juce_opengl.h>

/** Has a component and its children painted through OpenGL, on the framework's render thread and under the message
    lock. Steers around two ways in which a bare juce::OpenGLContext crashes the host.
*/
class OpenGLPainter final : private juce::OpenGLRenderer
{
public:
    OpenGLPainter() { context.setRenderer (this); }

    /** Does nothing if already attached, if the component is in no window yet, or if the display has no OpenGL. */
    void attachIfPossible (juce::Component&);

    /** Returns when the render thread has let go of the component. */
    void detach() { context.detach(); }

private:
    void newOpenGLContextCreated() override;
    void renderOpenGL() override {}
    void openGLContextClosing() override {}

    juce::OpenGLContext context;
};
