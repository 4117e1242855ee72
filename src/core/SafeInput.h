#pragma once

#include "engine/Simd.h"

#include <limits>

/** What is not a finite number counts as silence, and nothing is louder than +80 dBFS. The rest is untouched. */
inline Float4 safeInput (Float4 samples) noexcept
{
    constexpr auto loudest = 1.0e4f;
    return selectIfLess (abs (samples), std::numeric_limits<float>::infinity(), clamp (samples, -loudest, loudest),
                         0.0f);
}
