#pragma once

#include "engine/HLVDSP.h"

/** "Multi-Tap Delay": up to 16 evenly spaced taps on each line, each with its own level. The last one feeds back. */
class HLVMode_MultiTap final : public HLVAlgorithm
{
public:
    explicit HLVMode_MultiTap (SharedEngineParts&) noexcept;

    void prepare (double newSampleRate) noexcept override;
    void reset() noexcept override;
    void settle() noexcept override;
    void process (StereoBlock, const ModulationBlock&) noexcept override;
    void updateDSPForParameter (Param) noexcept override;

private:
    /** The sum of a line's taps at their levels, and its last tap at full level. */
    struct Taps
    {
        float sum;
        Echo last;

        Taps operator* (float gain) const noexcept { return { sum * gain, last * gain }; }
        Taps operator+ (Taps other) const noexcept { return { sum + other.sum, last + other.last }; }
    };

    double glideTarget (size_t line) const noexcept override;
    void parameterReceived (Param, float normalisedValue) noexcept override;
    Frame processFrame (Frame input) noexcept;
    Taps readLine (size_t line) noexcept;
    Taps readTaps (size_t line, int count, double spacing) const noexcept;
    double delayInSamples (size_t line, float beats) const noexcept;

    // A crossfade here begins in the sample in which its wait ends, a note's too.
    using TapCount = SettledChange<int>;
    PerLine<TapCount> numTaps { TapCount { 1, FadeStart::sameSample }, TapCount { 1, FadeStart::sameSample } };
    PerLine<std::array<Float4, maxTaps>> tapGains {};
    PerLine<float> spreadOffset {};
    bool crossfeed = false;
    ChannelSwap otherChannel;
};
