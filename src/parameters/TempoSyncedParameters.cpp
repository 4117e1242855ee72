#include "parameters/TempoSyncedParameters.h"

namespace tw
{
SyncedParameter::SyncedParameter (const juce::String& id, const juce::String& parameterName, ValueRange rangeWhenFree,
                                  const char* unit, NoteChooser noteChooser)
    : RangedAudioParameter (id, parameterName), freeRange (rangeWhenFree), freeUnit (unit), chooseNote (noteChooser)
{
}

void SyncedParameter::setValue (float newValue)
{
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
} // namespace tw
