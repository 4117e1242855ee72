#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** What the host said about tempo and position, with nonsense left out. */
struct Transport
{
    explicit Transport (const juce::AudioPlayHead::PositionInfo& info) noexcept : isPlaying (info.getIsPlaying())
    {
        if (const auto tempo = info.getBpm(); tempo && *tempo > 0.0)
            bpm = std::clamp (*tempo, 0.1, 1.0e5);

        if (const auto position = info.getPpqPosition(); position && std::abs (*position) < 1.0e12)
            ppqPosition = *position;
    }

    bool isPlaying;
    std::optional<double> bpm;
    std::optional<double> ppqPosition;
};
