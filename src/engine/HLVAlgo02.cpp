/*
 * Plays each delay line backwards in segments, with two readers per line so that one can start
 * while the other still sounds. process() sets the segment clocks once per block; then every frame
 * glides the delays, lets the clocks start segments and writes the feedback. The reversed signal
 * is the output, while the feedback comes from it or from a forward read of the lines.
 */
#include "engine/HLVAlgo02.h"

namespace
{
constexpr Param reverseTargets[] { Param::time1, Param::time2, Param::regen, Param::reverseLowCut,
                                   Param::reverseHighCut };
}

HLVMode_Reverse::HLVMode_Reverse (SharedEngineParts& shared) noexcept
    : HLVAlgorithm (shared, Param::reverseLowCut, Param::reverseReflect, reverseTargets)
{
    for (auto& delay : smoothedDelaySamples)
        delay.setCurrentAndTargetValue (44.1);
}

void HLVMode_Reverse::reset() noexcept
{
    HLVAlgorithm::reset();
    // Follows the base class's reset, so these ramp lengths are the ones that stand.
    loopRamp.reset (sampleRate, RampSeconds::level);
    crossfeedRamp.reset (sampleRate, RampSeconds::level);
    otherChannel.reset();
    updateFadeSamples();

    for (size_t line = 0; line < numLines; ++line)
    {
        smoothedDelaySamples[line].reset (sampleRate, RampSeconds::glide);
        firstReaders[line].reset (bufferLength());
        secondReaders[line].reset (bufferLength());
    }
}

void HLVMode_Reverse::parameterReceived (Param id, float normalisedValue) noexcept
{
    if (id == Param::reverseSmoothing)
    {
        smoothingSeconds = Algo02_SmoothingRange.convertFrom0to1 (normalisedValue) * 0.001f;
        // The fade is part of glideTarget(), so a new smoothing time also moves the delay that
        // both lines glide to.
        updateFadeSamples();
    }
    else if (id == Param::reverseReflect)
    {
        reflect = normalisedValue > 0.5f;
    }
}

void HLVMode_Reverse::updateDSPForParameter (Param id) noexcept
{
    const auto x = getModulatedValue (id);

    // A modulation of 1 makes a line's time 2^0.3 = 1.23 times as long.
    constexpr auto octavesPerModulation = 0.3f;

    switch (id)
    {
        case Param::time1:
        case Param::time2:
            // playSegments() uses this factor as its speed too, so a segment gets longer and is
            // read faster alike. A modulation of 1 raises the pitch by 0.3 octaves, or 3.6
            // semitones.
            timeModulationFactor[lineOf (id)] = std::exp2 (octavesPerModulation * modulationValues[id]);
            break;

        case Param::reverseLowCut: cutFilters.setLowCut (x); break;
        case Param::reverseHighCut: cutFilters.setHighCut (x); break;
        case Param::reverseCrossfeed: crossfeedRamp.setTargetValue (x); break;
        default: break;
    }
}

/** A segment's length, and the delay of the echoes in the buffer. */
forcedinline double HLVMode_Reverse::glideTarget (size_t line) const noexcept
{
    // The fade is added after the modulation, which therefore does not stretch it: 0.5 s at 48
    // kHz, a factor of 1.2 and a fade of 480 samples make 28800 + 480 = 29280.
    const auto seconds = timeInSeconds (line, delayTimeBeats[line]) * timeModulationFactor[line];
    return limitedDelay (seconds * sampleRate + fadeSamples, 0.001);
}

forcedinline double HLVMode_Reverse::nextDelay (size_t line) noexcept
{
    // Naming the class makes this a direct call instead of a virtual one for every line and frame.
    return glideTowards (line, HLVMode_Reverse::glideTarget (line));
}

forcedinline float HLVMode_Reverse::playSegments (size_t line, double delay) noexcept
{
    auto &first = firstReaders[line], &second = secondReaders[line];
    const auto speed = timeModulationFactor[line];
    const auto start = [&] (auto& reader)
    { reader.start (writePosition, juce::roundToIntAccurate (delay), fadeSamples); };

    // tick() stands first so that it runs every frame; behind the idle test, && would skip it
    // while both readers play. A tick that finds both busy starts nothing.
    if (clocks[line].tick (speed) && (first.isIdle() || second.isIdle()))
        start (first.isIdle() ? first : second);

    if (first.isIdle() && second.isIdle())
    {
        if (! timeSynced[line]) // a synced line waits for its note
            start (first);

        return 0.0f;
    }

    // The negative speed reads backwards. Both readers are summed, so overlapping segments blend
    // through their fades.
    return first.process (lines[line], -speed) + second.process (lines[line], -speed);
}

forcedinline Frame HLVMode_Reverse::processFrame (Frame input) noexcept
{
    const Frame loop = loopRamp.getNextValue(), crossfeed = crossfeedRamp.getNextValue();
    const auto leftDelay = nextDelay (0), rightDelay = nextDelay (1);
    const auto reversed = saturator.process ({ playSegments (0, leftDelay), playSegments (1, rightDelay) });

    auto source = reversed, held = reversed;

    // With reflect on and no loop, the reversed signal itself is fed back, so the next pass turns
    // it round again and repeats alternate between backward and forward. Otherwise the lines get
    // their own forward echo back, and every repeat sounds reversed.
    if (loopEnabled || ! reflect)
    {
        const auto leftEcho = readBehind (0, leftDelay), rightEcho = readBehind (1, rightDelay);
        source = { leftEcho.interpolated, rightEcho.interpolated };
        held = { leftEcho.whole, rightEcho.whole };
    }

    // One filter call serves two signals: the feedback in the lower half and the output in the
    // upper half. Crossfeed and regen then act on the feedback alone.
    const auto filtered = cutFilters.process (Float4::joinLowerHalves (source, reversed));
    const auto feedback = crossfade (filtered, otherChannel.process (filtered), crossfeed) * regen.getNextGains();

    // At loop 1 the held echo passes only the saturator, while the diffuser gets nothing but the
    // input.
    writeLines (saturator.process (held * loop + diffuser.processSample (feedback * (1.0f - loop) + input)));
    return filtered.upperHalf();
}

void HLVMode_Reverse::process (StereoBlock block, const ModulationBlock& modulation) noexcept
{
    for (size_t line = 0; line < numLines; ++line)
    {
        // The clocks must be set before the frames tick them. A synced one follows the host in
        // units of its note: position 6.5 with a note of 2 beats is 3.25, a quarter into a
        // segment. A free one takes the delay that the glide has reached, not its target.
        if (timeSynced[line])
            clocks[line].follow (ppqPosition / delayTimeBeats[line], beatsPerSample / delayTimeBeats[line]);
        else
            clocks[line].runFree (smoothedDelaySamples[line].getCurrentValue());
    }

    forEachFrame<&HLVMode_Reverse::processFrame> (*this, block, modulation);
}
