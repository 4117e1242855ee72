/*
 * Declares the stereo delay behind HLVAlgorithm's virtual calls, keeping its drive, spread and
 * channel swap from frame to frame.
 */
#pragma once

#include "engine/HLVDSP.h"

/** "Stereo Delay": two plain lines whose saturation, filters and diffusion act again on every repeat. */
class HLVMode_Stereo final : public HLVAlgorithm
{
public:
    explicit HLVMode_Stereo (SharedEngineParts&) noexcept;

    void reset() noexcept override;
    void process (StereoBlock, const ModulationBlock&) noexcept override;
    void updateDSPForParameter (Param) noexcept override;
    /* Cancels the gain that quiet signals get from drive, since the tanh has a slope of 1 at 0:
       0.74 without saturation, 0.16 at full. */
    float getFeedbackGainCompensation() const noexcept override { return 1.0f / drive; }

private:
    double glideTarget (size_t line) const noexcept override;
    void parameterReceived (Param, float) noexcept override {}
    Frame processFrame (Frame input) noexcept;
    Echo readLine (size_t line) noexcept;
    double delayInSamples (size_t line, float beats) const noexcept;

    PerLine<float> spreadOffset {};
    float drive = 1.0f;
    ChannelSwap otherChannel;
};
