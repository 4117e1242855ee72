/*
 * Plays the host for a processor and measures the audio that comes out. Parameters are set in
 * plain units, then render() prepares on first use, cuts the input into blocks and sends each
 * through process(), which holds the callback lock and moves the transport on. The processor reads
 * that transport through getPosition(), as the rig is its play head. The measurements share one
 * helper that clips a range to the audio, and the positions they return count from the start of
 * the whole audio, not of the range.
 */
#include "support/Rig.h"

#include "parameters/ValueRanges.h"

#include <filesystem>
#include <span>

namespace
{
// The end may lie beyond the audio, which is how toEnd works: from 100 to toEnd in 480 samples
// gives 380. The start may not.
std::span<const float> rangeOf (const Audio& audio, int channel, int start, int end)
{
    return std::span (audio[channel]).subspan ((size_t) start, (size_t) (std::min (end, audio.size()) - start));
}

/** With the bank's marker in place, nothing is installed and no default preset is found. */
juce::File withMarkerOnly (const juce::File& folder)
{
    // Runs while the constructor's argument is evaluated, so the marker is there before the
    // processor first sees the folder.
    folder.getChildFile ("Factory/20 Reflector.twpreset").create();
    return folder;
}
} // namespace

TemporaryFolder::TemporaryFolder()
    : path (juce::File::getSpecialLocation (juce::File::tempDirectory)
                .getChildFile ("halvane-test-" + juce::Uuid().toString()))
{
    path.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code error; // JUCE would leave a socket, which it takes for a folder
    // With an error code this reports a failure instead of throwing, which in a destructor would
    // end the whole test run.
    std::filesystem::remove_all (path.getFullPathName().toStdString(), error);
}

//==============================================================================
Audio::Audio (int numSamples) { channels.fill (std::vector<float> ((size_t) numSamples)); }

Audio Audio::impulse (int numSamples, float level)
{
    Audio audio (numSamples);
    audio[0][0] = audio[1][0] = level;
    return audio;
}

// One generator fills the left channel and then the right, so the two differ, while the same seed
// repeats both. Values run from -level up to, but not including, +level.
Audio Audio::noise (int numSamples, float level, int seed)
{
    Audio audio (numSamples);
    juce::Random random (seed);

    for (auto& channel : audio.channels)
        for (auto& sample : channel)
            sample = level * (2.0f * random.nextFloat() - 1.0f);

    return audio;
}

Audio Audio::sine (int numSamples, double cyclesPerSample, float level)
{
    Audio audio (numSamples);

    for (size_t i = 0; i < (size_t) numSamples; ++i)
        audio[0][i] = level * (float) std::sin (juce::MathConstants<double>::twoPi * cyclesPerSample * (double) i);

    audio[1] = audio[0];
    return audio;
}

Audio Audio::followedBy (const Audio& next) const
{
    auto joined = *this;

    for (int channel : { 0, 1 })
        joined[channel].insert (joined[channel].end(), next[channel].begin(), next[channel].end());

    return joined;
}

bool Audio::isFinite() const
{
    const auto finite = [] (float sample) { return std::isfinite (sample); };
    return std::ranges::all_of (channels[0], finite) && std::ranges::all_of (channels[1], finite);
}

// Needs at least one sample, since it reads the value at the position found.
float Audio::peak() const
{
    const auto peakOf = [this] (int channel) { return std::abs ((*this)[channel][(size_t) peakPosition (channel)]); };
    return std::max (peakOf (0), peakOf (1));
}

// The first of equal peaks wins, so silence gives the start of the range.
int Audio::peakPosition (int channel, int start, int end) const
{
    const auto range = rangeOf (*this, channel, start, end);
    const auto quieter = [] (float a, float b) { return std::abs (a) < std::abs (b); };
    return start + (int) (std::max_element (range.begin(), range.end(), quieter) - range.begin());
}

double Audio::rms (int channel, int start, int end) const
{
    const auto range = rangeOf (*this, channel, start, end);
    auto energy = 0.0;

    for (const double sample : range)
        energy += sample * sample;

    return std::sqrt (energy / (double) range.size());
}

// Counts whole cycles, so the result moves in steps of one over the range's length: 48 crossings
// in 4800 samples give 0.01, or 480 Hz at 48 kHz, and one crossing more gives 490 Hz.
double Audio::frequency (int channel, int start, int end) const
{
    const auto range = rangeOf (*this, channel, start, end);
    auto crossings = 0;

    for (size_t i = 1; i < range.size(); ++i)
        crossings += range[i - 1] < 0.0f && range[i] >= 0.0f ? 1 : 0;

    return crossings / (double) range.size();
}

// A difference with a tenth of this signal's amplitude gives -20 dB, and equal signals give minus
// infinity. The other audio must be at least as long as this one.
double Audio::residualDb (const Audio& other) const
{
    auto difference = *this;

    for (int channel : { 0, 1 })
        juce::FloatVectorOperations::subtract (difference[channel].data(), other[channel].data(), size());

    const auto ratio = std::hypot (difference.rms (0), difference.rms (1)) / std::hypot (rms (0), rms (1));
    return 20.0 * std::log10 (ratio); // not a number for two silences, which then pass no comparison
}

std::vector<int> Audio::clicks (int channel, int start, int end) const
{
    // A step of 0.002 gives a fourth difference of 0.006; a sine of 0.1 at 500 Hz gives 0.00003 even at 24 kHz.
    constexpr float least = 0.006f, standsOut = 30.0f;
    constexpr size_t width = 3, reach = 32; // a click's own samples on each side, and how far its neighbours reach

    const auto samples = rangeOf (*this, channel, start, end);
    std::vector<float> roughness (samples.size());

    // The two samples at each end lack neighbours for the difference and keep a roughness of 0.
    for (size_t i = 2; i + 2 < samples.size(); ++i)
    {
        const auto at = [&] (size_t j) { return (double) samples[j]; };
        // These weights cancel anything as smooth as a cubic curve, while a step stays. One of
        // 0.01 out of silence gives 0.01, 0.03, 0.03, 0.01 on four samples in a row.
        roughness[i] = (float) std::abs (at (i - 2) - 4.0 * at (i - 1) + 6.0 * at (i) - 4.0 * at (i + 1) + at (i + 2));
    }

    std::vector<float> scratch;
    // The median of 29 values, which a few other peaks nearby hardly move, as they would a mean.
    const auto typicalFrom = [&] (size_t first)
    {
        scratch.assign (roughness.begin() + (ptrdiff_t) first, roughness.begin() + (ptrdiff_t) (first + reach - width));
        const auto middle = scratch.begin() + (ptrdiff_t) scratch.size() / 2;
        std::nth_element (scratch.begin(), middle, scratch.end());
        return *middle;
    };

    std::vector<int> found;

    // A full reach is needed on both sides, so a click in the first or last 32 samples is not
    // reported, and a range of 64 samples or fewer gives none.
    for (size_t i = reach, clear = 0; i + reach < roughness.size(); ++i)
    {
        const auto here = roughness[i];
        const auto own = roughness.begin() + (ptrdiff_t) (i - width);

        // Only the highest of the seven values around a position counts. Equal neighbours pass, as
        // a clean step has two equal peaks; the first is taken and the second then falls before
        // clear.
        if (here < least || i < clear || *std::max_element (own, own + 2 * width + 1) > here)
            continue;

        // For i = 100 the two sides are 68 to 96 and 104 to 132, without the click's own samples.
        // The rougher side decides, so an onset, rough on one side only, does not count. In
        // silence both medians are 0 and the fixed minimum alone decides.
        if (here > standsOut * std::max (typicalFrom (i - reach), typicalFrom (i + width + 1)))
        {
            found.push_back (start + (int) i);
            clear = i + reach;
        }
    }

    return found;
}

//==============================================================================
Rig::Rig (Start start) : processor (start == Start::bare ? withMarkerOnly (folder.path) : folder.path)
{
    processor.setPlayHead (this);
}

void Rig::set (Param id, float plainValue)
{
    auto& parameter = processor.parameter (id);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
}

void Rig::set (const Settings& settings)
{
    for (const auto& [id, value] : settings)
        set (id, value);
}

// The plain value of these parameters is itself a share of the free range, so its start maps to 0
// and its end to 1.
void Rig::setTime (float seconds)
{
    for (const auto id : { Param::time1, Param::time2 })
        set (id, (seconds - FreeTimeRange.start) / (FreeTimeRange.end - FreeTimeRange.start));
}

void Rig::prepare (double newSampleRate, int newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    // Comes first so that the processor already reports the new rate and block size while
    // prepareToPlay() runs.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    prepared = true;
}

void Rig::process (juce::AudioBuffer<float>& block)
{
    juce::MidiBuffer midi;
    // Suspending takes this lock too, so the state cannot change between the check and the block.
    const juce::ScopedLock lock (processor.getCallbackLock());

    if (processor.isSuspended())
        block.clear();
    else
        processor.processBlock (block, midi);

    // In quarter notes: 256 samples at 120 bpm and 48 kHz add about 0.0107. Time passes for a
    // suspended processor as well.
    if (playing)
        ppq += block.getNumSamples() * bpm / (60.0 * sampleRate);
}

Audio Rig::render (const Audio& input, const Audio* sidechain)
{
    if (! prepared)
        prepare (sampleRate, blockSize);

    const auto numMainInputs = processor.getMainBusNumInputChannels(), numInputs = processor.getTotalNumInputChannels();
    juce::AudioBuffer<float> whole (std::max (numInputs, processor.getTotalNumOutputChannels()), input.size());
    whole.clear();

    // Without a sidechain its channels stay silent. With one, and two main inputs, channel 2 reads
    // the sidechain's channel 0; it must be at least as long as the input.
    for (int channel = 0; channel < (sidechain != nullptr ? numInputs : numMainInputs); ++channel)
    {
        const auto& source = channel < numMainInputs ? input[channel] : (*sidechain)[channel - numMainInputs];
        whole.copyFrom (channel, 0, source.data(), input.size());
    }

    for (int start = 0; start < input.size(); start += blockSize)
    {
        const auto length = std::min (blockSize, input.size() - start);
        // Refers to the memory of the whole buffer, so each block's output replaces its input
        // there. The last block may be shorter: 600 samples give 256, 256 and 88.
        juce::AudioBuffer<float> block (whole.getArrayOfWritePointers(), whole.getNumChannels(), start, length);
        process (block);
    }

    Audio output (input.size());

    for (int channel = 0; channel < processor.getTotalNumOutputChannels(); ++channel)
        std::copy_n (whole.getReadPointer (channel), input.size(), output[channel].begin());

    return output;
}

juce::MemoryBlock Rig::saveState()
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

void Rig::loadState (const juce::MemoryBlock& state)
{
    processor.setStateInformation (state.getData(), (int) state.getSize());
}

// Asked during processBlock(), this gives the position of the block's first sample, as process()
// moves ppq on only afterwards.
juce::Optional<juce::AudioPlayHead::PositionInfo> Rig::getPosition() const
{
    PositionInfo position;
    position.setBpm (bpm);
    position.setPpqPosition (ppq);
    position.setIsPlaying (playing);
    return position;
}
