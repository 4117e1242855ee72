#pragma once

#include "engine/BetterSmoothedValue.h"
#include "engine/ModulatedParameters.h"
#include "engine/tw_DelayLine.h"

/** Smears each echo into a cloud: five all-pass stages with slowly swept delays, an optional low cut, and a blend
    with the input. It runs whatever the mix, so that raising the mix finds the cloud already there.
*/
class HLVDiffuser : private ModulatedParameters
{
public:
    static constexpr bool isDiffuserParameter (Param id) noexcept
    {
        return isBetween (id, Param::diffuserSize, Param::diffuserLowCut);
    }

    void prepare (double newSampleRate) noexcept;

    /** Forgets the signal; ramps and the sweep's phase go on. */
    void reset() noexcept;

    /** Ends the ramps of the settings. */
    void settle() noexcept;

    void handleParameterChange (Param, float normalisedValue) noexcept;
    void setModulation (Param, float amount) noexcept;

    forcedinline Frame processSample (Frame input) noexcept
    {
        if (isRamping)
            advanceRamps();

        modPhase += modPhaseIncrement;

        if (modPhase >= 1.0)
            modPhase -= 1.0;

        const Double2 phase = modPhase;
        auto signal = input;

        for (size_t stage = 0; stage < numStages; ++stage)
            signal = allPass (delayLines[stage], signal, sweptDelay (phase, stage));

        return dryGain * input + uncutGain * signal + cutGain * lowCut (signal);
    }

private:
    static constexpr size_t numStages = 5;

    void updateDSPForParameter (Param) noexcept;
    void advanceRamps() noexcept;

    /** The stages sweep a fifth of a cycle apart, and the channels half a cycle. */
    forcedinline Frame sweptDelay (Double2 phase, size_t stage) const noexcept
    {
        const auto offset = 0.2 * (double) stage;

        // The sweep is (p (1 - p))^2, the same for p and 1 - p, so folding the phase around 1 serves to wrap it.
        const auto p = abs (phase + Double2 (offset - 1.0, offset < 0.5 ? offset - 0.5 : offset - 1.5));
        const auto arch = p - p * p;
        return (shortestDelay + sweepScale * (arch * arch)).toFloats();
    }

    forcedinline Frame allPass (tw::DelayLine& line, Frame input, Frame delay) const noexcept
    {
        const auto output = line.popSample (delay) - diffusion * input;
        line.pushSample (output * diffusion + input);
        return output;
    }

    /** 350 Hz at 48 kHz. The coefficients are the same at every sample rate: presets were made with them. */
    forcedinline Frame lowCut (Frame input) noexcept
    {
        constexpr auto b0 = 0.9681229787301855, a1 = -1.9352295547066953, a2 = 0.9372623602140466;

        const auto scaled = b0 * Double2 (input); // b1 = -2 b0, b2 = b0
        const auto output = scaled + lowCutState1;
        lowCutState1 = (lowCutState2 - (scaled + scaled)) - a1 * output;
        lowCutState2 = scaled - a2 * output;
        return output.toFloats();
    }

    // What the ramps last gave, in the form that the sample loop needs.
    Double2 shortestDelay, sweepScale;
    Frame diffusion, dryGain, uncutGain, cutGain;
    bool isRamping = true;

    Double2 lowCutState1, lowCutState2;
    double modPhase = 0.0, modPhaseIncrement = 0.0, sampleRate = 48000.0;
    BetterSmoothedValue<double> smoothedSize, smoothedDiffusion, smoothedMix, smoothedDepth, smoothedLowCutFade;
    std::array<tw::DelayLine, numStages> delayLines;
};
