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

    switch (id)
    {
        case Param::diffuserSize: smoothedSize.setTargetValue ((x * 0.0195f + 0.0005f) * sampleRate); break;
        case Param::diffuserDiffusion: smoothedDiffusion.setTargetValue (x * 0.6); break;
        case Param::diffuserModRate: modPhaseIncrement = Diffuser_ModRateRange.convertFrom0to1 (x) / sampleRate; break;
        case Param::diffuserModDepth: smoothedDepth.setTargetValue (x * 0.95); break;
        case Param::diffuserMix: smoothedMix.setTargetValue (x); break;
        case Param::diffuserLowCut: smoothedLowCutFade.setTargetValue (parameterValues[id] > 0.5f ? 1.0 : 0.0); break;
        default: return;
    }

    isRamping = true;
}

void HLVDiffuser::advanceRamps() noexcept
{
    const auto size = smoothedSize.getNextValue(), depth = smoothedDepth.getNextValue();
    shortestDelay = size * (1.0 - depth);
    sweepScale = size * depth * 32.0;
    diffusion = (float) smoothedDiffusion.getNextValue();

    const auto mix = smoothedMix.getNextValue(), cut = smoothedLowCutFade.getNextValue();
    dryGain = (float) (1.0 - mix);
    uncutGain = (float) (mix * (1.0 - cut));
    cutGain = (float) (mix * cut);

    isRamping = smoothedSize.isSmoothing() || smoothedDepth.isSmoothing() || smoothedDiffusion.isSmoothing()
                || smoothedMix.isSmoothing() || smoothedLowCutFade.isSmoothing();
}
