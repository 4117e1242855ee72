#include "parameters/ValueFormatters.h"

#include <span>

namespace
{
constexpr const char* quantizeModeNames[] { "Free", "Semitone", "Fifth", "Octave" };

juce::String nearestEntry (std::span<const char* const> names, float value)
{
    const auto index = juce::roundToInt (value);
    return juce::isPositiveAndBelow (index, names.size()) ? names[(size_t) index] : "";
}
} // namespace

juce::String stringFunc_int (float value) { return juce::String (juce::roundToInt (value)); }
juce::String stringFunc_float1 (float value) { return { (double) value, 1 }; }
juce::String stringFunc_float2 (float value) { return { (double) value, 2 }; }
juce::String stringFunc_OnOff (float value) { return value > 0.5f ? "On" : "Off"; }
juce::String stringFunc_algo (float value) { return nearestEntry (algoNames, value); }
juce::String stringFunc_06QuantizeMode (float value) { return nearestEntry (quantizeModeNames, value); }

juce::String stringFunc_panning (float value)
{
    const auto percent = juce::roundToInt (value * 100.0f);

    if (percent == 0)
        return "CTR";

    return (percent < 0 ? "L" : "R") + juce::String (std::abs (percent)).substring (0, 3);
}
