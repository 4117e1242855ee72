#pragma once

#include "parameters/ValueRanges.h"

#include <array>

/** The seconds that a Spread parameter adds to each line: half of it to the left one, minus half to the right one. */
inline std::array<float, 2> spreadOffsets (ValueRange milliseconds, float normalisedValue) noexcept
{
    const auto half = milliseconds.convertFrom0to1 (normalisedValue) * 0.001f * 0.5f;
    return { half, -half };
}
