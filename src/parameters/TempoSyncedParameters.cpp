/*
 * Gives one stored proportion two readings, as a free value with a unit or as a note. The synced
 * flag selects the reading each time text is made or read, and switching it leaves the proportion
 * alone. The functions passed to the constructor translate between proportions and indices into
 * the note table.
 */
#include "parameters/TempoSyncedParameters.h"

#include "parameters/ValueFormatters.h"

namespace tw
{
namespace
{
/** "1/16 T" for "1/16T", "1/32" for "1/32 ". */
juce::String withoutSpaces (const juce::String& text) { return text.removeCharacters (" \t").toUpperCase(); }
} // namespace

SyncedParameter::SyncedParameter (const juce::String& id, const juce::String& parameterName, ValueRange rangeWhenFree,
                                  const char* unit, NoteChooser noteChooser, NoteValue noteValue)
    : RangedAudioParameter (id, parameterName),
      freeRange (rangeWhenFree),
      freeUnit (unit),
      chooseNote (noteChooser),
      valueOfNote (noteValue)
{
}

void SyncedParameter::setValue (float newValue)
{
    // std::clamp would let NaN through, as its comparisons with NaN are false, so the old value is
    // kept instead.
    if (! std::isnan (newValue))
        value.store (std::clamp (newValue, 0.0f, 1.0f), std::memory_order_relaxed);
}

juce::String SyncedParameter::getText (float normalisedValue, int maximumLength) const
{
    if (std::isnan (normalisedValue))
        return {};

    if (isSynced())
        return selectsANote (normalisedValue) ? kDefaultBeatTimeStrs[chooseNote (normalisedValue)] : "";

    const auto text = juce::String ((double) freeRange.convertFrom0to1 (normalisedValue), 2) + freeUnit;
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

std::optional<float> SyncedParameter::valueForTypedText (const juce::String& text) const
{
    if (isSynced())
    {
        const auto typed = withoutSpaces (text);

        for (size_t note = 0; note < kDefaultBeatTimeStrs.size(); ++note)
            if (typed.isNotEmpty() && typed == withoutSpaces (kDefaultBeatTimeStrs[note]))
                return valueOfNote (note);

        return {};
    }

    // Out-of-range numbers are limited, not refused: "3 s" for a delay time gives 1, which is 2
    // seconds.
    const auto plain = valueFunc_number (text, freeUnit);
    return plain ? std::optional (freeRange.convertTo0to1 (*plain)) : std::nullopt;
}
} // namespace tw
