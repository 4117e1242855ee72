#pragma once

#include "parameters/NoteValues.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace tw
{
/** A parameter whose one normalised value reads as a free time or rate or, while synced, as a note value.
    The tree, the host and the files only ever see the normalised value.
*/
class SyncedParameter : public juce::RangedAudioParameter
{
public:
    float getValue() const override { return value.load (std::memory_order_relaxed); }
    void setValue (float) override;

    /** The start of the free range, taken as a normalised value. Stored projects rely on that. */
    float getDefaultValue() const override { return freeRange.start; }

    juce::String getText (float normalisedValue, int maximumLength) const override;

    /** While synced, a note value's text, with or without its spaces; while free, a number, which may end in the unit.
        Nothing for any other text. */
    std::optional<float> valueForTypedText (const juce::String&) const;

    /** Text that is not read gives the value as it is. */
    float getValueForText (const juce::String& text) const override
    {
        return valueForTypedText (text).value_or (getValue());
    }

    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    bool isSynced() const noexcept { return synced.load (std::memory_order_relaxed); }

    /** Returns whether that changed anything. */
    bool setSynced (bool shouldBeSynced) noexcept { return synced.exchange (shouldBeSynced) != shouldBeSynced; }

protected:
    using NoteChooser = size_t (*) (float);
    using NoteValue = float (*) (size_t);

    SyncedParameter (const juce::String& id, const juce::String& name, ValueRange, const char* unit, NoteChooser,
                     NoteValue);

private:
    const juce::NormalisableRange<float> range { 0.0f, 1.0f };
    const ValueRange freeRange;
    const char* const freeUnit;
    const NoteChooser chooseNote;
    const NoteValue valueOfNote;
    std::atomic<float> value { 0.0f };
    std::atomic<bool> synced { false };
};

/** A delay time, in seconds or as a note value. */
class SyncedTimeParameter final : public SyncedParameter
{
public:
    SyncedTimeParameter (const juce::String& id, const juce::String& parameterName)
        : SyncedParameter (id, parameterName, FreeTimeRange, "s", noteForTime, valueForTimeNote)
    {
    }
};

/** An LFO rate, in hertz or as a note value. */
class SyncedFrequencyParameter final : public SyncedParameter
{
public:
    SyncedFrequencyParameter (const juce::String& id, const juce::String& parameterName)
        : SyncedParameter (id, parameterName, FreeLfoRateRange, "Hz", noteForRate, valueForRateNote)
    {
    }

    /** Cycles per quarter note when synced, otherwise per second. */
    static float getDSPValue (float normalisedValue, bool whenSynced) noexcept
    {
        return whenSynced ? kDefaultBeatMults[noteForRate (normalisedValue)]
                          : FreeLfoRateRange.convertFrom0to1 (normalisedValue);
    }
};
} // namespace tw
