#pragma once

#include "clap/EditorFrame.h"

namespace clap
{
/** The host's calls that open, size and close the editor. It is only ever embedded, on X11 or Win32. Calls that need
    an editor fail while there is none. */
class Gui
{
public:
    Gui (juce::AudioProcessor& source, const HostLink& link) : processor (source), host (link) {}

    bool isApiSupported (const char* api, bool floating) const;
    bool getPreferredApi (const char** api, bool* floating) const;

    bool create (const char* api, bool floating);
    void destroy() { frame.reset(); }
    bool setParent (const abi::Window*);
    bool show() { return setVisible (true); }
    bool hide() { return setVisible (false); }

    bool setScale (double);
    bool canResize() const { return frame != nullptr && frame->isResizable(); }
    bool getResizeHints (abi::ResizeHints*) const;
    bool getSize (uint32_t* width, uint32_t* height) const;
    bool adjustSize (uint32_t* width, uint32_t* height) const;
    bool setSize (uint32_t width, uint32_t height);

private:
    bool setVisible (bool);

    juce::AudioProcessor& processor;
    const HostLink& host;
    std::unique_ptr<EditorFrame> frame;
};
} // namespace clap
