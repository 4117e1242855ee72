#pragma once

#include <cstdint>

/** Whether any pixel of the X display has the colour. Its alpha is ignored. */
bool displayShows (std::uint32_t argb);
