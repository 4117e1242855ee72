/*
 * Runs a virtual X server with one plain window in its corner, which stands in for a host's
 * window. The constructor starts the server, connects to it and publishes its name in DISPLAY,
 * from which xdotool and other X clients in this process find it. Sizes and input then go to the
 * server, while getChildBounds and capture read back what it really shows. Once focusOnEveryPress
 * has been called, idle must run regularly, or presses stay frozen.
 */
#include "clap/HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

HostWindow::HostWindow()
{
    // The server prints its number when it is ready, and ends when its last client has gone.
    server.start ("Xvfb -displayfd 1 -screen 0 1920x1080x24 -terminate", juce::ChildProcess::wantStdOut);
    // The server writes digits and a newline, so "99" gives ":99". If it ends early, the read
    // returns 0 and the loop stops too.
    std::string name = ":";

    for (char digit; server.readProcessOutput (&digit, 1) == 1 && digit != '\n';)
        name += digit;

    if ((display = XOpenDisplay (name.c_str())) == nullptr)
        throw std::runtime_error ("Xvfb does not start");

    setenv ("DISPLAY", name.c_str(), 1);

    // JUCE counts on a window manager to have made these.
    for (const auto* atom : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                              "_NET_WM_PING", "_NET_WM_PID", "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE" })
        XInternAtom (display, atom, False);

    // At 0, 0 and without a border, the window's coordinates equal the screen's, on which capture
    // and xdotool rely.
    window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
    XMapWindow (display, window);
    // Waits until the server has made the window, because the plug-in refers to it over another
    // connection, whose requests are not ordered with these.
    XSync (display, False);
}

HostWindow::~HostWindow()
{
    // The connection must close first: the server ends by itself only when its last client has
    // gone.
    XCloseDisplay (display);
    server.waitForProcessToFinish (2000);
}

void HostWindow::setSize (uint32_t width, uint32_t height)
{
    XResizeWindow (display, window, width, height);
    XSync (display, False);
}

juce::Rectangle<int> HostWindow::getChildBounds() const
{
    Window root, parent, *children = nullptr;
    unsigned numChildren = 0;
    XWindowAttributes child {};

    // With no child, or several, the attributes stay zero, which reads as unmapped and gives empty
    // bounds.
    if (XQueryTree (display, window, &root, &parent, &children, &numChildren) && numChildren == 1)
        XGetWindowAttributes (display, children[0], &child);

    XFree (children);
    return child.map_state == IsViewable ? juce::Rectangle (child.x, child.y, child.width, child.height)
                                         : juce::Rectangle<int>();
}

std::vector<unsigned long> HostWindow::capture (juce::Rectangle<int> area) const
{
    // Reads from the root window, so the picture includes whatever child windows show there. The
    // pixels go row by row, and two captures of one area can be compared directly.
    auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), (unsigned) area.getWidth(),
                             (unsigned) area.getHeight(), AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            pixels.push_back (XGetPixel (image, x, y));

    XDestroyImage (image);
    return pixels;
}

void HostWindow::mouse (const std::string& commands)
{
    // Returns when xdotool has ended; the plug-in's reaction still has to be waited for.
    if (std::system (("xdotool " + commands).c_str()) != 0)
        throw std::runtime_error ("xdotool has failed");
}

void HostWindow::focusOnEveryPress()
{
    // A passive grab, as a window manager's: the press comes here first, and stands still until it is let through.
    XGrabButton (display, AnyButton, AnyModifier, window, False, ButtonPressMask, GrabModeSync, GrabModeAsync, None,
                 None);
    XSync (display, False);
    focusesOnPress = true;
}

void HostWindow::idle()
{
    while (focusesOnPress && XPending (display) > 0)
    {
        XEvent event;
        XNextEvent (display, &event);

        if (event.type == ButtonPress)
        {
            // The focus moves before the press is replayed, so the plug-in sees the click when the
            // focus has already gone to the host's window.
            XSetInputFocus (display, window, RevertToParent, event.xbutton.time);
            XAllowEvents (display, ReplayPointer, event.xbutton.time);
        }
    }

    XFlush (display);
}
