#pragma once

#include "parameters/ParameterIds.h"

#include <algorithm>

/** The normalised values that a part of the engine has received, and the modulation on top of each. */
struct ModulatedParameters
{
    ParameterArray<float> parameterValues {}, modulationValues {};

    float getModulatedValue (Param id) const noexcept
    {
        return std::clamp (parameterValues[id] + modulationValues[id], 0.0f, 1.0f);
    }
};
