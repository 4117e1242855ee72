#pragma once

#include "core/PluginProcessor.h"

#include <functional>
#include <vector>

/** A folder that exists for as long as this object does. */
struct TemporaryFolder
{
    TemporaryFolder();
    ~TemporaryFolder();

    const juce::File path;
};

/** Stereo audio, and the measurements that tests make of it. Ranges are in samples. */
struct Audio
{
    explicit Audio (int numSamples = 0);

    static Audio impulse (int numSamples, float level = 0.25f);
    static Audio noise (int numSamples, float level = 0.25f, int seed = 1);
    static Audio sine (int numSamples, double cyclesPerSample, float level = 0.25f);

    int size() const { return (int) channels[0].size(); }
    std::vector<float>& operator[] (int channel) { return channels[(size_t) channel]; }
    const std::vector<float>& operator[] (int channel) const { return channels[(size_t) channel]; }

    Audio followedBy (const Audio&) const;

    bool isFinite() const;
    float peak() const;
    int peakPosition (int channel, int start = 0, int end = toEnd) const;
    double rms (int channel, int start = 0, int end = toEnd) const;

    /** In cycles per sample, from the rising zero crossings. */
    double frequency (int channel, int start = 0, int end = toEnd) const;

    /** The energy of the difference relative to this signal's, in dB. */
    double residualDb (const Audio& other) const;

    /** Where a channel jumps: each peak of its fourth difference that stands far above those around it on both sides.
        A burst of high notes, an onset or a change of pitch rises above one side only, or for longer. */
    std::vector<int> clicks (int channel, int start = 0, int end = toEnd) const;

    static constexpr int toEnd = std::numeric_limits<int>::max();
    std::array<std::vector<float>, 2> channels;
};

/** A processor in a small host: a preset folder of its own, a transport, and blocks handed over as plug-in clients do.
 */
class Rig : private juce::AudioPlayHead
{
public:
    enum class Start
    {
        bare,    // no presets: every parameter at its default
        withBank // a first instance on a new machine: installs the bank and loads "Default"
    };

    using Settings = std::vector<std::pair<Param, float>>;

    explicit Rig (Start = Start::bare);

    /** Plain values, set as a host would, in the order given. */
    void set (Param, float plainValue);
    void set (const Settings&);

    /** Both free delay times. */
    void setTime (float seconds);

    void prepare (double newSampleRate = 48000.0, int newBlockSize = 256);

    /** One block, in place. The rig itself allocates nothing here. */
    void process (juce::AudioBuffer<float>&);

    /** Prepares first if nobody has. */
    Audio render (const Audio& input, const Audio* sidechain = nullptr);
    Audio renderSilence (double seconds) { return render (Audio (samples (seconds))); }

    int samples (double seconds) const { return juce::roundToInt (seconds * sampleRate); }

    juce::MemoryBlock saveState();
    void loadState (const juce::MemoryBlock&);

    TemporaryFolder folder;
    HalvaneAudioProcessor processor;

    double sampleRate = 48000.0;
    int blockSize = 256; // may be changed after prepare(), also to more than was announced
    double bpm = 120.0, ppq = 0.0;
    bool playing = true;

private:
    juce::Optional<PositionInfo> getPosition() const override;

    bool prepared = false;
};
