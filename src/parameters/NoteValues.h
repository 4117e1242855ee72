#pragma once

#include "parameters/ValueRanges.h"

#include <juce_core/juce_core.h>

#include <array>

namespace tw
{
/** Notes per quarter note, from the longest note value to the shortest. */
constexpr std::array kDefaultBeatMults { 0.125f, 1.0f / 6, 0.1875f, 0.25f, 1.0f / 3, 0.375f, 0.5f, 2.0f / 3, 0.75f,
                                         1.0f,   4.0f / 3, 1.5f,    2.0f,  8.0f / 3, 3.0f,   4.0f, 6.0f,     8.0f };

constexpr std::array kDefaultBeatTimeStrs { "2/1  ", "1/1 D",  "2/1 T", "1/1  ", "1/2 D", "1/1 T",
                                            "1/2  ", "1/4 D",  "1/2 T", "1/4  ", "1/8 D", "1/4 T",
                                            "1/8  ", "1/16 D", "1/8 T", "1/16 ", "1/16T", "1/32 " };

static_assert (kDefaultBeatMults.size() == kDefaultBeatTimeStrs.size());

/** The note value that a normalised rate selects: higher is faster. */
inline size_t noteForRate (float value) noexcept
{
    return (size_t) juce::roundToInt ((float) (kDefaultBeatMults.size() - 1) * std::clamp (value, 0.0f, 1.0f));
}

/** Whether a normalised value, which may lie a little outside 0..1, is near enough to select a note value. */
inline bool selectsANote (float value) noexcept
{
    return juce::isPositiveAndNotGreaterThan (juce::roundToInt ((float) (kDefaultBeatMults.size() - 1) * value),
                                              (int) kDefaultBeatMults.size() - 1);
}

/** The note value that a normalised time selects: higher is longer. */
inline size_t noteForTime (float value) noexcept { return noteForRate (1.0f - value); }

/** The normalised rate that selects a note value, in the middle of the values that select it. */
inline float valueForRateNote (size_t note) noexcept { return (float) note / (float) (kDefaultBeatMults.size() - 1); }

/** The normalised time that selects a note value. */
inline float valueForTimeNote (size_t note) noexcept { return 1.0f - valueForRateNote (note); }

/** A normalised delay time in quarter notes, for a synced line. */
inline float timeInBeats (float value) noexcept { return 1.0f / kDefaultBeatMults[noteForTime (value)]; }

/** A normalised delay time in seconds, for a free line. */
inline float timeInSeconds (float value) noexcept { return value * 1.999f + 0.001f; }
} // namespace tw
