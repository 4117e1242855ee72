#pragma once

#include <juce_core/juce_core.h>

#include <optional>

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

// Each reads a typed text back into a plain value: every text that the formatter of its name shows, and a plain number,
// which may end in the parameter's unit. Nothing for any other text, which is then to change nothing.
std::optional<float> valueFunc_number (const juce::String&, juce::StringRef unit);
std::optional<float> valueFunc_OnOff (const juce::String&, juce::StringRef unit);
std::optional<float> valueFunc_algo (const juce::String&, juce::StringRef unit);
std::optional<float> valueFunc_06QuantizeMode (const juce::String&, juce::StringRef unit);
std::optional<float> valueFunc_panning (const juce::String&, juce::StringRef unit);

/** How a parameter shows its plain value, and how it reads that text back. */
struct TextFormat
{
    juce::String (*toText) (float);
    std::optional<float> (*fromText) (const juce::String&, juce::StringRef unit);
};

constexpr TextFormat intText { stringFunc_int, valueFunc_number }, float1Text { stringFunc_float1, valueFunc_number },
    float2Text { stringFunc_float2, valueFunc_number }, onOffText { stringFunc_OnOff, valueFunc_OnOff },
    algoText { stringFunc_algo, valueFunc_algo }, quantizeText { stringFunc_06QuantizeMode, valueFunc_06QuantizeMode },
    panningText { stringFunc_panning, valueFunc_panning };
