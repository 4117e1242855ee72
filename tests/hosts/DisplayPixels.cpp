/*
 * Reads pixels back from the X server, so that tests can judge what is really on the screen. One
 * function searches the whole display for a colour. A window of the test's own, with its own
 * connection, can be resized and copied into a Picture, and one Picture can be looked for in
 * another at an offset. The display must be running, as the DISPLAY variable names it.
 */
#include "hosts/DisplayPixels.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <span>

bool displayShows (std::uint32_t argb)
{
    auto* display = XOpenDisplay (nullptr);
    const auto* screen = DefaultScreenOfDisplay (display);
    const auto width = (unsigned) screen->width, height = (unsigned) screen->height;
    auto* image = XGetImage (display, screen->root, 0, 0, width, height, AllPlanes, ZPixmap);

    // Takes the image as 32 bits a pixel without padding between rows, so the display must have
    // that layout.
    const std::span pixels (reinterpret_cast<const std::uint32_t*> (image->data), width * height);
    // The mask drops the top byte, so 0xff102030 matches a pixel of 0x00102030.
    const auto found = std::ranges::any_of (pixels, [argb] (auto pixel) { return ((pixel ^ argb) & 0xffffff) == 0; });

    XDestroyImage (image);
    XCloseDisplay (display);
    return found;
}

double Picture::shareShownIn (const Picture& other, int offsetX, int offsetY) const
{
    // Allows a difference of 8 in each of the three colour bytes: 0x80 matches 0x88 but not 0x89.
    const auto near = [] (std::uint32_t a, std::uint32_t b)
    {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs ((int) ((a >> shift) & 0xff) - (int) ((b >> shift) & 0xff)) > 8)
                return false;

        return true;
    };

    auto same = 0;

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Pixels that fall beyond the other picture count as different. With two pictures 100
            // wide and an offset of 10 across, the share is at most 0.9. Only the upper edges are
            // checked, so offsets must not be negative.
            const auto otherX = x + offsetX, otherY = y + offsetY;
            same += otherX < other.width && otherY < other.height && near (at (x, y), other.at (otherX, otherY));
        }

    return (double) same / (width * height);
}

struct WindowOnDisplay::Connection
{
    Display* display = XOpenDisplay (nullptr);
    Window window = 0;
};

WindowOnDisplay::WindowOnDisplay (int width, int height) : connection (std::make_unique<Connection>())
{
    auto* display = connection->display;
    // The last argument is the background, a magenta that shows wherever nothing has been drawn
    // over the window.
    connection->window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, (unsigned) width,
                                              (unsigned) height, 0, 0, 0xff00ff);
    XMapWindow (display, connection->window);
    // Waits until the server has handled the requests, so that the window exists before its id
    // goes to another connection.
    XSync (display, False);
}

WindowOnDisplay::~WindowOnDisplay()
{
    XDestroyWindow (connection->display, connection->window);
    XCloseDisplay (connection->display);
}

unsigned long WindowOnDisplay::id() const { return connection->window; }

void WindowOnDisplay::setSize (int width, int height)
{
    XResizeWindow (connection->display, connection->window, (unsigned) width, (unsigned) height);
    XSync (connection->display, False);
}

Picture WindowOnDisplay::picture() const
{
    XWindowAttributes attributes;
    // Asks the server for the size, so a change by setSize or by another client is taken into
    // account.
    XGetWindowAttributes (connection->display, connection->window, &attributes);
    // X requires the window to be mapped and wholly on the screen for this call.
    auto* image = XGetImage (connection->display, connection->window, 0, 0, (unsigned) attributes.width,
                             (unsigned) attributes.height, AllPlanes, ZPixmap);
    Picture shown { attributes.width, attributes.height, {} };

    // Stored row by row, so the pixel at x, y has the index y * width + x.
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            shown.pixels.push_back ((std::uint32_t) XGetPixel (image, x, y) & 0xffffff);

    XDestroyImage (image);
    return shown;
}
