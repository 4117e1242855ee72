#pragma once

#include "engine/HLVDSP.h"
#include "engine/HeadReader.h"
#include "engine/KneeSaturator.h"
#include "engine/SpeedQuantizer.h"

/** "Multi-Head Delay": a loop of tape for each channel, as long as its delay, with up to four moving playback heads.
    With Repitch the heads' output is fed back, so that every pass is transposed again.
*/
class HLVMode_MultiHead final : public HLVAlgorithm
{
public:
    explicit HLVMode_MultiHead (SharedEngineParts&) noexcept;

    void prepare (double newSampleRate) noexcept override;
    void settle() noexcept override;
    void process (StereoBlock, const ModulationBlock&) noexcept override;
    void updateDSPForParameter (Param) noexcept override;

    float getHeadPhase (size_t line) const noexcept { return (float) headReaders[line].getPhase(); }

private:
    double glideTarget (size_t line) const noexcept override;
    void parameterReceived (Param, float normalisedValue) noexcept override;
    void updateSpeed() noexcept;
    void updateHeads (float amount) noexcept;

    Frame processFrame (Frame input) noexcept;
    double loopLengthFor (size_t line, float beats) const noexcept;
    float readOneLoopAgo (size_t line, double loopLength, double targetLength) noexcept;
    float readHeads (size_t line, double loopLength) noexcept;
    void record (size_t line, float sample, double loopLength) noexcept;

    PerLine<HeadReader> headReaders;
    PerLine<int> writePositions {};
    HLVColorFilter colorFilter { cutFilters };
    HeadSettings headSettings;
    twsp_saturator_adjustableKnee saturator;
    QuantizeMode quantizeMode = QuantizeMode::free;
    bool repitchOff = true;
};
