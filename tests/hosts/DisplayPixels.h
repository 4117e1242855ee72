#pragma once

#include <cstdint>

/** Whether any pixel of the X display has the colour. Its alpha is ignored. */
bool displayShows (std::uint32_t argb);

#include <memory>
#include <vector>

/** What a window shows, as 0xRRGGBB by row. */
struct Picture
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at (int x, int y) const { return pixels[(size_t) (y * width + x)]; }

    /** The share of this picture's pixels that the other shows with the given offset, each colour within 8. */
    double shareShownIn (const Picture& other, int offsetX, int offsetY) const;
};

/** A plain X window at the top left of the display that the tests run on, as a host's window that a plug-in embeds its
    editor in. */
class WindowOnDisplay
{
public:
    WindowOnDisplay (int width, int height);
    ~WindowOnDisplay();

    unsigned long id() const;
    void setSize (int width, int height);
    Picture picture() const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
