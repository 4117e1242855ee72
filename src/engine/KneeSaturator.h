#pragma once

#include "engine/Simd.h"

/** A soft clipper: untouched up to 1 - amount, flat at 1 from 1 + amount, and a parabola between the two. */
class twsp_saturator_adjustableKnee
{
public:
    twsp_saturator_adjustableKnee() noexcept { setSaturationAmount (0.1f); }

    void setSaturationAmount (float amount) noexcept
    {
        kneeStart = 1.0f - amount;
        kneeEnd = 1.0f + amount;
        curvature = 0.25f / amount;
    }

    Float4 process (Float4 x) const noexcept
    {
        const auto limited = clamp (x, 0.0f - kneeEnd, kneeEnd);
        const auto excess = limited - clamp (limited, 0.0f - kneeStart, kneeStart);
        return limited - curvature * excess * abs (excess);
    }

private:
    Float4 kneeStart, kneeEnd, curvature;
};
