#pragma once

#include "parameters/ParameterIds.h"

/** What each algorithm does, shown beside its name. In the order of Algorithm. */
constexpr std::array<const char*, numAlgorithms> algoDescriptions { "Stereo Delay",     "Reverse Delay",
                                                                    "Dual-Delta Delay", "Multi-Tap Delay",
                                                                    "Multi-Head Delay", "Granular Delay" };
