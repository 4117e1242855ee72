#pragma once

#include "engine/HLVDSP.h"
#include "engine/KneeSaturator.h"
#include "engine/SpeedQuantizer.h"

/** "Granular Delay": two streams of pitched, scattered grains on each line, half a period apart, so that each is
    silent when its next grain starts. With Regrain the grains are fed back, otherwise the plain delay.
*/
class HLVMode_Granular final : public HLVAlgorithm
{
public:
    explicit HLVMode_Granular (SharedEngineParts&) noexcept;

    void prepare (double newSampleRate) noexcept override;
    void reset() noexcept override;
    void process (StereoBlock, const ModulationBlock&) noexcept override;
    void updateDSPForParameter (Param) noexcept override;

private:
    void parameterReceived (Param, float normalisedValue) noexcept override;
    void updateDelaySamples() noexcept;
    void placeReaders() noexcept;
    void startGrain (BufferReader&, size_t line) noexcept;
    void startStreamA() noexcept;
    void startStreamB() noexcept;

    Frame processFrame (Frame input) noexcept;
    void advanceGrainClock() noexcept;
    Frame playStream (PerLine<BufferReader>&) noexcept;

    PerLine<BufferReader> grainReadersA, grainReadersB;
    PerLine<int> delaySamples {};
    PerLine<int> plainDelays {}; // follow delaySamples when stream A starts
    bool readersArePlaced = false;

    float grainRate = 1.0f, grainPhase = 0.0f, phaseIncrement = 0.0f;
    float pitchSemitones = 0.0f, pitchRandomSemitones = 0.0f, scatterSamples = 0.0f;
    QuantizeMode quantizeMode = QuantizeMode::free;
    bool regrainOff = false;
    twsp_saturator_adjustableKnee saturator;
};
