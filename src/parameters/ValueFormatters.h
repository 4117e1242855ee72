#pragma once

#include <juce_core/juce_core.h>

/** What hosts show for the Algorithm parameter. */
constexpr const char* algoNames[] { "Ostrel Reach", "Pellith",      "Thornwick",  "Calderon",
                                    "Glimmerby",    "Cloud Hollow", "Spirefield", "Ostrel Basin" };

// Each turns a parameter's plain value into its text.
juce::String stringFunc_int (float);
juce::String stringFunc_float1 (float);
juce::String stringFunc_float2 (float);
juce::String stringFunc_OnOff (float);
juce::String stringFunc_algo (float);
juce::String stringFunc_06QuantizeMode (float);
juce::String stringFunc_panning (float);
