/*
 * Builds the phrase afresh on each call: the table gives beats and pitches, pluck computes one
 * string's value at a given time, and synthesiseDemoPhrase adds the notes into the left channel,
 * then copies that to the right.
 */
#include "preview/DemoPhrase.h"

#include "hosting/HostedPlugin.h"

namespace
{
struct Note
{
    double beat;
    int pitch; // a MIDI note number
};

constexpr Note notes[] { { 0, 57 },   { 3, 64 }, { 3.5, 67 }, { 4, 69 },  { 8, 53 },
                         { 8.5, 60 }, { 9, 65 }, { 11, 64 },  { 12, 57 }, { 12, 72 } };
// The last notes start at beat 12, or 6 s, and end at 6.6 s, within the 8 s that 16 beats last. A
// later note must also fit, as addSample does not extend the buffer.
constexpr double phraseBeats = 16, noteSeconds = 0.6;

/** A string whose higher partials die sooner, at a time after it was plucked. */
double pluck (double hertz, double seconds)
{
    double sum = 0;

    for (int partial = 1; partial <= 6; ++partial)
        sum += std::sin (juce::MathConstants<double>::twoPi * hertz * partial * seconds)
               * std::exp (-seconds * (10 + 4 * partial)) / partial;

    // Rises linearly over the first 2 ms: 0.5 at 1 ms, then 1 from 2 ms on.
    const auto attack = std::min (1.0, seconds / 0.002);
    return 0.25 * attack * sum;
}
} // namespace

Clip synthesiseDemoPhrase (double sampleRate)
{
    const auto samplesPerBeat = sampleRate * 60 / HostedPlugin::defaultBeatsPerMinute;
    juce::AudioBuffer<float> audio (2, juce::roundToInt (phraseBeats * samplesPerBeat));
    audio.clear();

    for (const auto& note : notes)
    {
        const auto start = juce::roundToInt (note.beat * samplesPerBeat);
        const auto hertz = juce::MidiMessage::getMidiNoteInHertz (note.pitch);

        for (int i = 0; i < noteSeconds * sampleRate; ++i)
            audio.addSample (0, start + i, (float) pluck (hertz, i / sampleRate));
    }

    audio.copyFrom (1, 0, audio, 0, 0, audio.getNumSamples());
    return { std::move (audio), sampleRate };
}
