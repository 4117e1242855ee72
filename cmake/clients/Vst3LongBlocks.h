#pragma once

// Included by the mended copy of JUCE's VST3 client, after the SDK's headers.

#include "LongBlocks.h"

namespace halvane
{
namespace vst = Steinberg::Vst;

/** For the next piece, the given number of samples later. */
inline void moveOn (vst::ProcessContext& context, int samples) noexcept
{
    using Context = vst::ProcessContext;
    const auto has = [&] (Steinberg::uint32 flags) { return (context.state & flags) == flags; };

    if (! (context.sampleRate > 0.0))
        return;

    const auto seconds = samples / context.sampleRate;

    if (has (Context::kContTimeValid))
        context.continousTimeSamples += samples;

    if (has (Context::kSystemTimeValid))
        context.systemTime += (Steinberg::int64) (seconds * 1.0e9);

    if (! has (Context::kPlaying))
        return;

    context.projectTimeSamples += samples;

    if (has (Context::kTempoValid | Context::kProjectTimeMusicValid))
        context.projectTimeMusic += seconds * context.tempo / 60.0;
}

template <typename Sample>
auto& channelsOf (vst::AudioBusBuffers& bus) noexcept
{
    if constexpr (std::is_same_v<Sample, double>)
        return bus.channelBuffers64;
    else
        return bus.channelBuffers32;
}

/** A VST3 host's process call, cut into pieces. */
template <typename Sample>
class Vst3Pieces
{
public:
    explicit Vst3Pieces (const vst::ProcessData& call) noexcept : whole (call) {}

    /** Whether the call's buses and channels fit in the room that there is. */
    bool fit() const noexcept
    {
        const auto fitIn = [] (const vst::AudioBusBuffers* buses, int numBuses)
        { return buses == nullptr || (0 <= numBuses && (size_t) numBuses <= maxBuses); };

        return fitIn (whole.inputs, whole.numInputs) && fitIn (whole.outputs, whole.numOutputs)
               && channels.fit (countChannels (whole.inputs, whole.numInputs)
                                + countChannels (whole.outputs, whole.numOutputs));
    }

    /** The call's samples from start on, length of them. Valid only for a call that fits. */
    vst::ProcessData piece (int start, int length) noexcept
    {
        channels.clear();
        auto part = whole;
        part.numSamples = length;
        part.inputs = moveOn (whole.inputs, whole.numInputs, inputs, start);
        part.outputs = moveOn (whole.outputs, whole.numOutputs, outputs, start);
        return part;
    }

    /** Silences the whole call's outputs. */
    static void clearOutputs (const vst::ProcessData& call) noexcept
    {
        for (int i = 0; call.outputs != nullptr && i < call.numOutputs && call.numSamples > 0; ++i)
            if (auto** samples = channelsOf<Sample> (call.outputs[i]))
                for (int channel = 0; channel < call.outputs[i].numChannels; ++channel)
                    if (samples[channel] != nullptr)
                        std::fill_n (samples[channel], call.numSamples, Sample {});
    }

private:
    static constexpr size_t maxBuses = 16;
    using Buses = std::array<vst::AudioBusBuffers, maxBuses>;

    /** Where buses is not null, numBuses is known to fit. */
    static size_t countChannels (const vst::AudioBusBuffers* buses, int numBuses) noexcept
    {
        size_t count = 0;

        for (int i = 0; buses != nullptr && i < numBuses; ++i)
            count += (size_t) std::max (0, (int) buses[i].numChannels);

        return count;
    }

    vst::AudioBusBuffers* moveOn (vst::AudioBusBuffers* buses, int numBuses, Buses& room, int start) noexcept
    {
        if (buses == nullptr)
            return nullptr;

        for (size_t i = 0; i < (size_t) numBuses; ++i)
        {
            room[i] = buses[i];
            const auto numChannels = (size_t) std::max (0, (int) buses[i].numChannels);
            channelsOf<Sample> (room[i]) = channels.movedOn (channelsOf<Sample> (buses[i]), numChannels, start);
        }

        return room.data();
    }

    const vst::ProcessData& whole;
    Buses inputs, outputs;
    PieceChannels<Sample> channels;
};
} // namespace halvane
