#include "engine/HLVDiffuser.h"

#include "parameters/ValueRanges.h"

void HLVDiffuser::prepare (double newSampleRate) noexcept
{
    sampleRate = (float) newSampleRate;

    // Hosts restore state before they prepare, so these two were worked out for another rate.
    updateDSPForParameter (Param::diffuserSize);
    updateDSPForParameter (Param::diffuserModRate);

    for (auto* ramp : { &smoothedSize, &smoothedDiffusion, &smoothedMix, &smoothedDepth, &smoothedLowCutFade })
        ramp->reset (sampleRate, RampSeconds::tone);

    reset();
}

void HLVDiffuser::settle() noexcept
{
    for (auto* ramp : { &smoothedSize, &smoothedDiffusion, &smoothedMix, &smoothedDepth, &smoothedLowCutFade })
        jumpToTarget (*ramp);

    isRamping = true; // for the one step that brings the sample loop's values there
}

void HLVDiffuser::reset() noexcept
{
    for (auto& line : delayLines)
        line.reset();

    lowCutState1 = lowCutState2 = 0.0;
}

void HLVDiffuser::handleParameterChange (Param id, float normalisedValue) noexcept
{
    parameterValues[id] = normalisedValue;
    updateDSPForParameter (id);
}

void HLVDiffuser::setModulation (Param id, float amount) noexcept
{
    modulationValues[id] = amount;
    updateDSPForParameter (id);
}

void HLVDiffuser::updateDSPForParameter (Param id) noexcept
{
    const auto x = getModulatedValue (id);

    constexpr auto shortestStageSeconds = 0.0005f, stageSecondsRange = 0.0195f; // Size: 0.5 ms to 20 ms
    constexpr auto mostDiffusion = 0.6;                                         // the all-pass coefficient
    constexpr auto mostDepth = 0.95; // the share of the size by which the sweep moves a stage's delay either way

    switch (id)
    {
        case Param::diffuserSize:
            smoothedSize.setTargetValue ((x * stageSecondsRange + shortestStageSeconds) * sampleRate);
            break;

        case Param::diffuserDiffusion: smoothedDiffusion.setTargetValue (x * mostDiffusion); break;
        case Param::diffuserModRate: modPhaseIncrement = Diffuser_ModRateRange.convertFrom0to1 (x) / sampleRate; break;
        case Param::diffuserModDepth: smoothedDepth.setTargetValue (x * mostDepth); break;
        case Param::diffuserMix: smoothedMix.setTargetValue (x); break;
        case Param::diffuserLowCut: smoothedLowCutFade.setTargetValue (parameterValues[id] > 0.5f ? 1.0 : 0.0); break;
        default: return;
    }

    isRamping = true;
}

void HLVDiffuser::advanceRamps() noexcept
{
    // The sweep's arch peaks at 1/16, where this brings a stage's delay to size (1 + depth).
    constexpr auto sweepPerArch = 2.0 / (1.0 / 16.0);

    const auto size = smoothedSize.getNextValue(), depth = smoothedDepth.getNextValue();
    shortestDelay = size * (1.0 - depth);
    sweepScale = size * depth * sweepPerArch;
    diffusion = (float) smoothedDiffusion.getNextValue();

    const auto mix = smoothedMix.getNextValue(), cut = smoothedLowCutFade.getNextValue();
    dryGain = (float) (1.0 - mix);
    uncutGain = (float) (mix * (1.0 - cut));
    cutGain = (float) (mix * cut);

    isRamping = smoothedSize.isSmoothing() || smoothedDepth.isSmoothing() || smoothedDiffusion.isSmoothing()
                || smoothedMix.isSmoothing() || smoothedLowCutFade.isSmoothing();
}
