/*
 * Reads each channel's loop through a head with its own speed and records the input plus feedback
 * into the same loop. Parameter callbacks only store settings or hand them to the heads, and
 * processFrame makes the sound, one stereo frame at a time. In a frame every read comes before the
 * two writes, so the feedback is always taken from the loop as it stood before the new samples
 * went in.
 */
#include "engine/HLVAlgo03.h"

namespace
{
constexpr Param varispeedTargets[] { Param::regen,          Param::varispeedSpeed1, Param::varispeedSpeed2,
                                     Param::varispeedColor, Param::varispeedRandom, Param::varispeedCrossfeed };
}

HLVMode_Varispeed::HLVMode_Varispeed (SharedEngineParts& shared) noexcept
    : HLVAlgorithm (shared, Param::varispeedSpeed1, Param::varispeedQuantize, varispeedTargets)
{
    delayTimeSeconds.fill (FreeTimeRange.start);
}

void HLVMode_Varispeed::prepare (double newSampleRate) noexcept
{
    HLVAlgorithm::prepare (newSampleRate);

    for (size_t line = 0; line < numLines; ++line)
    {
        heads[line].prepare (sampleRate);
        updateDelayTime (line);
    }
}

void HLVMode_Varispeed::reset() noexcept
{
    HLVAlgorithm::reset();
    otherChannel.reset();

    for (auto& head : heads)
        head.reset();
}

void HLVMode_Varispeed::settle() noexcept
{
    HLVAlgorithm::settle();

    for (auto& head : heads)
        head.settle();
}

void HLVMode_Varispeed::parameterReceived (Param id, float normalisedValue) noexcept
{
    switch (id)
    {
        case Param::time1:
        case Param::time2: updateDelayTime (lineOf (id)); break;
        // Below one half the oldest sample of the loop is fed back; from exactly 0.5 upwards it is
        // the wet output.
        case Param::varispeedRegenPre: regenFromBuffer = normalisedValue < 0.5f; break;
        case Param::varispeedQuantize: quantizeMode = quantizeModeFor (normalisedValue); break;

        case Param::varispeedSmoothing:
            for (auto& head : heads)
                head.setSmoothing (normalisedValue);
            break;

        default: break;
    }
}

void HLVMode_Varispeed::updateDSPForParameter (Param id) noexcept
{
    const auto x = getModulatedValue (id);

    switch (id)
    {
        case Param::varispeedSpeed1:
        case Param::varispeedSpeed2: updateSpeed (id); break;
        case Param::varispeedColor: colorFilter.setParameterNormalized (x); break;
        case Param::varispeedCrossfeed: crossfeedRamp.setTargetValue (x); break;

        case Param::varispeedRandom:
            for (auto& head : heads)
                head.setRandomAmount (x);
            break;

        // A head keeps a speed that is already quantized, so a new mode takes effect only when
        // both speeds are converted again.
        case Param::varispeedQuantize:
            updateSpeed (Param::varispeedSpeed1);
            updateSpeed (Param::varispeedSpeed2);
            break;

        default: break;
    }
}

void HLVMode_Varispeed::updateSpeed (Param id) noexcept
{
    const auto speed = Algo03_SpeedRange.convertFrom0to1 (getModulatedValue (id));
    heads[lineOf (id, Param::varispeedSpeed1)].setSpeed (quantizeSpeed (speed, quantizeMode));
}

void HLVMode_Varispeed::updateDelayTime (size_t line) noexcept
{
    const auto samples = timeInSeconds (line, delayTimeBeats[line]) * sampleRate;
    // The length is a whole number of samples: 0.5 s at 48 kHz gives 24000, if limitedDelay leaves
    // it as it is.
    heads[line].setLength (juce::roundToIntAccurate (limitedDelay (samples, 0.0)));
}

forcedinline Frame HLVMode_Varispeed::processFrame (Frame input) noexcept
{
    const auto loop = loopRamp.getNextValue();
    const Frame crossfeed = crossfeedRamp.getNextValue();
    auto& [leftHead, rightHead] = heads;

    const auto wet =
        diffuser.processSample (cutFilters.process ({ leftHead.read (lines[0]), rightHead.read (lines[1]) }));

    const Frame oldest { leftHead.oldestSample (lines[0]), rightHead.oldestSample (lines[1]) };
    // getNextGains moves the ramp on and may run just once a frame, which happens in the line
    // below.
    const auto fromOther = otherChannel.process (wet) * crossfeed * regen.getTargetGains();
    const auto fromSelf = (regenFromBuffer || loop > 0.0f ? oldest : wet) * (regen.getNextGains() * (1.0f - crossfeed));
    // As soon as loop is above 0, the line's own share comes from the oldest sample, whatever
    // Regen Pre says. At 1 that sample returns without the regen gain, so the loop is not faded by
    // it, while the input and the other channel are still added.
    const auto recorded = fastTanh (input + fromOther + crossfade (fromSelf, oldest, loop));

    leftHead.write (lines[0], left (recorded));
    rightHead.write (lines[1], right (recorded));

    // The segment shape comes after the feedback was taken, so it is heard but not recorded.
    return wet * Frame { leftHead.shapeSegment(), rightHead.shapeSegment() };
}

void HLVMode_Varispeed::process (StereoBlock block, const ModulationBlock& modulation) noexcept
{
    // A synced time can change with the tempo while no parameter does, so it is worked out for
    // each block.
    for (size_t line = 0; line < numLines; ++line)
        if (timeSynced[line])
            updateDelayTime (line);

    forEachFrame<&HLVMode_Varispeed::processFrame> (*this, block, modulation);
}
