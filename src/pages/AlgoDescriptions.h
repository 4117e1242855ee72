#pragma once

#include "parameters/ParameterIds.h"

/** What each algorithm does, shown beside its name, in the order of Algorithm. As in the hosts' value texts, the
    last two entries stand for no algorithm.
*/
constexpr const char* algoDescriptions[] {
    "Stereo Delay",     "Reverse Delay",  "Dual-Delta Delay", "Multi-Tap Delay",
    "Multi-Head Delay", "Granular Delay", "Diffusion Delay",  "Multi-Head Delay"
};
