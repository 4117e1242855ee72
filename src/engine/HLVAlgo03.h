#pragma once

#include "engine/HLVDSP.h"
#include "engine/SpeedQuantizer.h"
#include "engine/Varispeed.h"

/** "Dual-Delta Delay": a loop of tape for each channel, as long as its delay and read at a speed of its own. With
    Regen Pre the shifted output is fed back, so that every repeat shifts again.
*/
class HLVMode_Varispeed final : public HLVAlgorithm
{
public:
    explicit HLVMode_Varispeed (SharedEngineParts&) noexcept;

    void prepare (double newSampleRate) noexcept override;
    void reset() noexcept override;
    void settle() noexcept override;
    void process (StereoBlock, const ModulationBlock&) noexcept override;
    void updateDSPForParameter (Param) noexcept override;

private:
    void parameterReceived (Param, float normalisedValue) noexcept override;
    void updateDelayTime (size_t line) noexcept;
    void updateSpeed (Param) noexcept;
    Frame processFrame (Frame input) noexcept;

    PerLine<Varispeed> heads;
    HLVColorFilter colorFilter { cutFilters };
    ChannelSwap otherChannel;
    QuantizeMode quantizeMode = QuantizeMode::free;
    bool regenFromBuffer = false;
};
