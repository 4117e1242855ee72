#pragma once

#include "clap/Abi.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace clap
{
/** The host's transport as the processor sees it, kept right for each stretch of a block that events have split. */
class PlayHead final : public juce::AudioPlayHead
{
public:
    /** A missing transport counts as stopped, and one without a tempo keeps the last that the processor was given. */
    void set (const abi::TransportEvent*) noexcept;

    void advance (double seconds) noexcept { elapsed += seconds; }

    juce::Optional<PositionInfo> getPosition() const override;

private:
    abi::TransportEvent transport {};
    double elapsed = 0.0;
};
} // namespace clap
