/*
 * Reads equally spaced taps from each line, mixes them at their levels and feeds the last one
 * back. A delay time glides to its new value, while a new note value or tap count is crossfaded
 * between two complete readings of the line. The tap sum and the last tap go through these fades
 * as one value, so output and feedback change in step.
 */
#include "engine/HLVAlgo04.h"

#include "engine/Spread.h"

namespace
{
constexpr Param multiTapTargets[] { Param::time1,
                                    Param::time2,
                                    Param::regen,
                                    Param::multiTapLowCut,
                                    Param::multiTapHighCut,
                                    Param::multiTapSpread,
                                    Param::multiTapCrossfeed };
}

HLVMode_MultiTap::HLVMode_MultiTap (SharedEngineParts& shared) noexcept
    : HLVAlgorithm (shared, Param::multiTapCount1, Param::multiTapLastLevel, multiTapTargets, FadeStart::sameSample)
{
}

void HLVMode_MultiTap::prepare (double newSampleRate) noexcept
{
    HLVAlgorithm::prepare (newSampleRate);

    for (auto& tapCount : numTaps)
        tapCount.prepare (sampleRate);
}

void HLVMode_MultiTap::reset() noexcept
{
    HLVAlgorithm::reset();
    otherChannel.reset();
}

void HLVMode_MultiTap::settle() noexcept
{
    for (auto& tapCount : numTaps)
        tapCount.settle();

    HLVAlgorithm::settle();
}

void HLVMode_MultiTap::parameterReceived (Param id, float normalisedValue) noexcept
{
    if (id == Param::multiTapCount1 || id == Param::multiTapCount2)
    {
        // The new count is only requested here; readLine goes on with the current one and fades
        // the other in.
        const auto count = juce::roundToIntAccurate (Algo04_TapCountRange.convertFrom0to1 (normalisedValue));
        numTaps[lineOf (id, Param::multiTapCount1)].request (count);
    }
    else if (id == Param::multiTapCrossfeed)
    {
        crossfeed = normalisedValue > 0.5f;
    }
    else if (isBetween (id, Param::multiTapFirstLevel, Param::multiTapLastLevel))
    {
        const auto index = (size_t) id - (size_t) Param::multiTapFirstLevel;
        tapGains[index / maxTaps][index % maxTaps] = std::sqrt (normalisedValue);
    }
}

void HLVMode_MultiTap::updateDSPForParameter (Param id) noexcept
{
    const auto x = getModulatedValue (id);

    // What a modulation of 1 adds to a line's time, in seconds; the amount is cubed first.
    constexpr auto fullModulationSeconds = 0.05f;

    switch (id)
    {
        // Opposite signs, so that one LFO on both times widens the image.
        case Param::time1: timeModulationSeconds[0] = cubed (modulationValues[id]) * fullModulationSeconds; break;
        case Param::time2: timeModulationSeconds[1] = cubed (modulationValues[id]) * -fullModulationSeconds; break;
        case Param::multiTapLowCut: cutFilters.setLowCut (x); break;
        case Param::multiTapHighCut: cutFilters.setHighCut (x); break;
        case Param::multiTapSpread: spreadOffset = spreadOffsets (Algo04_TimeSpreadRange, x); break;
        default: break;
    }
}

forcedinline double HLVMode_MultiTap::delayInSamples (size_t line, float beats) const noexcept
{
    // The offsets are added in seconds, before the conversion, so they last equally long at any
    // sample rate. The sum can be negative, so limitedDelay comes last.
    const auto seconds = timeInSeconds (line, beats) + timeModulationSeconds[line] + spreadOffset[line];
    return limitedDelay (seconds * sampleRate, 0.001);
}

double HLVMode_MultiTap::glideTarget (size_t line) const noexcept { return delayInSamples (line, currentNote (line)); }

// Steps back from the write position by one spacing for each tap. The spacing must not exceed the
// buffer length, because a position below zero is wrapped only once per step.
forcedinline HLVMode_MultiTap::Taps HLVMode_MultiTap::readTaps (size_t line, int count, double spacing) const noexcept
{
    // In 32.32 fixed point, which leaves the floating-point units to the interpolation.
    const auto step = (int64_t) (spacing * 0x1p32), length = (int64_t) bufferLength() << 32;
    auto position = (int64_t) writePosition << 32;
    Float4 sum, tap;

    for (const auto gain : std::span (tapGains[line].data(), (size_t) count))
    {
        position -= step;

        if (position < 0)
            position += length;

        // The upper 32 bits are the sample index and the lower 32 the fraction. From write
        // position 10, a spacing of 2.5 leads to 7.5: index 7, and 0x80000000 scaled to 0.5.
        tap = delayReader.interpolationTerms (lines[line], (int) (position >> 32),
                                              (float) (uint32_t) position * 0x1p-32f);
        // The terms of all taps are summed lane by lane, so the lanes need adding together only
        // once, after the loop.
        sum = sum + gain * tap;
    }

    // The last tap is returned without its level, so it feeds back even when its level is 0. Its
    // second reading falls on a whole sample, which spares a held loop repeated interpolation.
    return { sum.sum(), { tap.sum(), sampleBehind (line, juce::roundToInt (spacing * count)) } };
}

/** A new note value and a new tap count are each crossfaded in, and may be at the same time. */
forcedinline HLVMode_MultiTap::Taps HLVMode_MultiTap::readLine (size_t line) noexcept
{
    auto& tapCount = numTaps[line];

    // Spacing is the delay divided by the count, so the count must be at least 1: 12000 samples
    // and 4 taps give 3000, 6000, 9000 and 12000.
    const auto count = tapCount.getCurrent();
    const auto delay = glideTowards (line, delayInSamples (line, currentNote (line)));

    const auto atIncomingNote = [&] (float beats, bool hasArrived)
    { return readTaps (line, count, handOverGlide (line, delayInSamples (line, beats), hasArrived) / count); };

    // Only the taps that play on are held a sample apart; those of a crossfade stand where their spacing falls.
    auto taps = crossfadeNewNote (line, readTaps (line, count, std::max (delay / count, 1.0)), atIncomingNote);

    if (tapCount.advance()) [[unlikely]]
    {
        // The incoming taps span the same delay: going from 4 to 6 taps at 12000 samples narrows
        // the spacing from 3000 to 2000.
        const auto spacing = smoothedDelaySamples[line].getCurrentValue() / tapCount.getIncoming();
        taps = crossfade (taps, readTaps (line, tapCount.getIncoming(), spacing), tapCount.getShare());
    }

    return taps;
}

forcedinline Frame HLVMode_MultiTap::processFrame (Frame input) noexcept
{
    const Frame loop = loopRamp.getNextValue();
    const auto leftTaps = readLine (0), rightTaps = readLine (1);

    const Frame sum { leftTaps.sum, rightTaps.sum }, held { leftTaps.last.whole, rightTaps.last.whole };
    // otherChannel runs in every frame, also with crossfeed off, so that its state is current when
    // crossfeed is switched on.
    const Frame last { leftTaps.last.interpolated, rightTaps.last.interpolated }, swapped = otherChannel.process (last);
    const auto feedback = (crossfeed ? swapped : last) * regen.getNextGains();
    // Feedback travels in the lower half and the tap sum in the upper, so one pass filters both.
    const auto filtered = cutFilters.process (fastTanh (Float4::joinLowerHalves (feedback, sum)));

    // At a loop of 1 the filtered feedback drops out and the held samples are written back at full
    // level, past the saturation and the diffuser, which now get the input alone.
    writeLines (held * loop + diffuser.processSample (fastTanh (filtered * (1.0f - loop) + input)));
    return filtered.upperHalf();
}

void HLVMode_MultiTap::process (StereoBlock block, const ModulationBlock& modulation) noexcept
{
    forEachFrame<&HLVMode_MultiTap::processFrame> (*this, block, modulation);
}
