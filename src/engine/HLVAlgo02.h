#pragma once

#include "engine/HLVDSP.h"
#include "engine/KneeSaturator.h"
#include "engine/SegmentClock.h"
#include "engine/WindowedReader.h"

/** "Reverse Delay": plays the recent past backwards, in overlapping segments. The buffer holds an ordinary chain of
    forward echoes, unless Reflect feeds the reversed signal back.
*/
class HLVMode_Reverse final : public HLVAlgorithm
{
public:
    explicit HLVMode_Reverse (SharedEngineParts&) noexcept;

    void reset() noexcept override;
    void process (StereoBlock, const ModulationBlock&) noexcept override;
    void updateDSPForParameter (Param) noexcept override;

private:
    void parameterReceived (Param, float normalisedValue) noexcept override;
    void updateFadeSamples() noexcept { fadeSamples = juce::roundToInt (smoothingSeconds * sampleRate); }
    Frame processFrame (Frame input) noexcept;
    double glideTarget (size_t line) const noexcept override;
    double nextDelay (size_t line) noexcept;
    float playSegments (size_t line, double delay) noexcept;

    PerLine<WindowedReader> firstReaders, secondReaders;
    PerLine<SegmentClock> clocks;
    PerLine<float> timeModulationFactor { 1.0f, 1.0f }; // on the delay, the playback speed and the segment clock
    twsp_saturator_adjustableKnee saturator;
    ChannelSwap otherChannel;
    bool reflect = false;
    float smoothingSeconds = 0.0f;
    int fadeSamples = 0;
};
