#include "parameters/ValueFormatters.h"

#include "parameters/ParameterIds.h"

#include <span>

namespace
{
constexpr const char* quantizeModeNames[] { "Free", "Semitone", "Fifth", "Octave" };

juce::String nearestEntry (std::span<const char* const> names, float value)
{
    const auto index = juce::roundToInt (value);
    return juce::isPositiveAndBelow (index, names.size()) ? names[(size_t) index] : "";
}

/** A value that rounds to zero shows no sign: "-0.0" would read back as 0, which shows "0.0". */
juce::String fixed (float value, int decimals)
{
    const juce::String text ((double) value, decimals);
    return text.startsWithChar ('-') && text.containsOnly ("-0.") ? text.substring (1) : text;
}

/** Digits with at most one point among them, a sign before them and an exponent after them: what a user types as a
    number. JUCE's own reader takes anything, and reads "banana" as 0. */
bool isPlainNumber (juce::String::CharPointerType text)
{
    const auto skipDigits = [&text]
    {
        int count = 0;

        for (; text.isDigit(); ++text)
            ++count;

        return count;
    };

    if (*text == '+' || *text == '-')
        ++text;

    auto digits = skipDigits();

    if (*text == '.')
    {
        ++text;
        digits += skipDigits();
    }

    if (digits == 0)
        return false;

    if (*text == 'e' || *text == 'E')
    {
        if (*++text == '+' || *text == '-')
            ++text;

        if (skipDigits() == 0)
            return false;
    }

    return text.isEmpty();
}

std::optional<float> plainNumber (const juce::String& text)
{
    if (! isPlainNumber (text.getCharPointer()))
        return {};

    const auto value = text.getDoubleValue();
    return std::isfinite ((float) value) ? std::optional ((float) value) : std::nullopt;
}

/** The index of a name, ignoring case and the spaces around it, among the first count names. */
std::optional<float> entryNamed (std::span<const char* const> names, size_t count, const juce::String& text)
{
    for (size_t i = 0; i < std::min (count, names.size()); ++i)
        if (text.trim().equalsIgnoreCase (names[i]))
            return (float) i;

    return {};
}
} // namespace

juce::String stringFunc_int (float value) { return juce::String (juce::roundToInt (value)); }
juce::String stringFunc_float1 (float value) { return fixed (value, 1); }
juce::String stringFunc_float2 (float value) { return fixed (value, 2); }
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

std::optional<float> valueFunc_number (const juce::String& text, juce::StringRef unit)
{
    auto number = text.trim();

    if (unit.isNotEmpty() && number.endsWithIgnoreCase (unit))
        number = number.dropLastCharacters (unit.length()).trimEnd();

    return plainNumber (number);
}

std::optional<float> valueFunc_OnOff (const juce::String& text, juce::StringRef unit)
{
    if (const auto named = entryNamed (std::array { "Off", "On" }, 2, text))
        return named;

    return valueFunc_number (text, unit);
}

std::optional<float> valueFunc_algo (const juce::String& text, juce::StringRef unit)
{
    // The names past the last algorithm are never shown.
    if (const auto named = entryNamed (algoNames, (size_t) numAlgorithms, text))
        return named;

    return valueFunc_number (text, unit);
}

std::optional<float> valueFunc_06QuantizeMode (const juce::String& text, juce::StringRef unit)
{
    if (const auto named = entryNamed (quantizeModeNames, std::size (quantizeModeNames), text))
        return named;

    return valueFunc_number (text, unit);
}

std::optional<float> valueFunc_panning (const juce::String& text, juce::StringRef unit)
{
    const auto trimmed = text.trim();

    if (trimmed.equalsIgnoreCase ("CTR"))
        return 0.0f;

    // "L20" and "R20", in percent of a full turn to that side
    const auto side = juce::CharacterFunctions::toUpperCase (trimmed[0]);
    const auto amount = trimmed.substring (1).trimStart();
    const auto percent = plainNumber (amount);

    if ((side == 'L' || side == 'R') && percent && ! amount.containsAnyOf ("+-"))
        return (side == 'L' ? -*percent : *percent) / 100.0f;

    return valueFunc_number (text, unit);
}
