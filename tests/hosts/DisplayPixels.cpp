#include "hosts/DisplayPixels.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <span>

bool displayShows (std::uint32_t argb)
{
    auto* display = XOpenDisplay (nullptr);
    const auto* screen = DefaultScreenOfDisplay (display);
    const auto width = (unsigned) screen->width, height = (unsigned) screen->height;
    auto* image = XGetImage (display, screen->root, 0, 0, width, height, AllPlanes, ZPixmap);

    const std::span pixels (reinterpret_cast<const std::uint32_t*> (image->data), width * height);
    const auto found = std::ranges::any_of (pixels, [argb] (auto pixel) { return ((pixel ^ argb) & 0xffffff) == 0; });

    XDestroyImage (image);
    XCloseDisplay (display);
    return found;
}
