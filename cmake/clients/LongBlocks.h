#pragma once

// Included by the mended copies of JUCE's VST3 and VST 2.4 clients.
//
// Hosts do hand longer blocks than they prepared the plug-in for, which would overrun the clients' buffers: those are
// sized at preparation. Such a block is processed in pieces of the prepared length, with the transport moved on from
// piece to piece as the host would have moved it between calls. All of it lives on the audio thread's stack.

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace halvane
{
/** The channel pointers of one piece of a host's block: the host's own, moved on by the piece's start. */
template <typename Sample, size_t capacity = 64>
class PieceChannels
{
public:
    /** Whether numChannels more fit. */
    bool fit (size_t numChannels) const noexcept { return numChannels <= capacity - used; }

    /** Valid for channels that fit. A null channel stays null. */
    Sample** movedOn (Sample* const* channels, size_t numChannels, int start) noexcept
    {
        if (channels == nullptr)
            return nullptr;

        auto* moved = pointers.data() + used;

        for (size_t i = 0; i < numChannels; ++i)
            moved[i] = channels[i] != nullptr ? channels[i] + start : nullptr;

        used += numChannels;
        return moved;
    }

    void clear() noexcept { used = 0; }

private:
    std::array<Sample*, capacity> pointers {};
    size_t used = 0;
};

/** For a piece that starts the given number of samples into the host's block. */
inline void moveOn (juce::AudioPlayHead::PositionInfo& position, double sampleRate, int samples) noexcept
{
    if (! (sampleRate > 0.0))
        return;

    const auto seconds = samples / sampleRate;

    if (const auto time = position.getHostTimeNs())
        position.setHostTimeNs (*time + (uint64_t) (seconds * 1.0e9));

    if (! position.getIsPlaying())
        return;

    if (const auto time = position.getTimeInSamples())
        position.setTimeInSamples (*time + samples);

    if (const auto time = position.getTimeInSeconds())
        position.setTimeInSeconds (*time + seconds);

    if (const auto bpm = position.getBpm(), beats = position.getPpqPosition(); bpm && beats)
        position.setPpqPosition (*beats + seconds * *bpm / 60.0);
}
} // namespace halvane
