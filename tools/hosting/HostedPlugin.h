#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A built VST3 or VST 2.4 plug-in, loaded as a host loads it, under a running transport. */
class HostedPlugin : private juce::AudioPlayHead
{
public:
    static constexpr double defaultBeatsPerMinute = 120;
    static constexpr int blockSize = 512;

    /** Throws std::runtime_error if the file is not a plug-in. */
    explicit HostedPlugin (const juce::File& binary);

    juce::AudioPluginInstance* operator->() const noexcept { return instance.get(); }

    /** The processor's own state, without the wrapping that each format adds. */
    void setState (const juce::MemoryBlock& state);
    juce::MemoryBlock getState() const;

    /** Also rewinds the transport. */
    void prepare (double sampleRate);

    /** Runs two seconds of silence before the song's start, as a host's pre-roll does. What follows sounds as it would
        without it: a prepared instance plays its settings from the first sample. */
    void countIn();

    /** Processes any length in place, in calls of at most longestCall samples. The buffer needs a channel for each
        input and each output. A call longer than blockSize breaks the promise that prepare makes. */
    void process (juce::AudioBuffer<float>& audio, int longestCall = blockSize);

    double beatsPerMinute = defaultBeatsPerMinute;

private:
    juce::Optional<PositionInfo> getPosition() const override;

    const bool isVst3;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::MidiBuffer noMidi;
    juce::int64 position = 0; // in samples
};

/** A preset in the form in which hosts keep a state. */
juce::MemoryBlock toHostState (const juce::XmlElement& preset);
