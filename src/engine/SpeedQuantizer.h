#pragma once

/** The values of the three Quantize parameters. */
enum class QuantizeMode : int
{
    free,
    semitone,
    fifth,
    octave
};

/** The mode that a Quantize parameter's normalised value selects. */
QuantizeMode quantizeModeFor (float normalisedValue) noexcept;

/** Snaps a playback speed or pitch ratio to the mode's steps and keeps its sign. In every mode, what lies within
    0.001 of 1 becomes exactly 1. Standstill has no semitone, and becomes 1 in that mode.
*/
float quantizeSpeed (float speed, QuantizeMode) noexcept;
