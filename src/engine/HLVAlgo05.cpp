#include "engine/HLVAlgo05.h"

namespace
{
constexpr Param multiHeadTargets[] { Param::regen, Param::multiHeadHeads, Param::multiHeadSpeed,
                                     Param::multiHeadWindow };
}

HLVMode_MultiHead::HLVMode_MultiHead (SharedEngineParts& shared) noexcept
    : HLVAlgorithm (shared, Param::multiHeadSpeed, Param::multiHeadQuantize, multiHeadTargets, FadeStart::sameSample),
      headReaders { HeadReader (1.0 / bufferLength()), HeadReader (1.0 / bufferLength()) }
{
}

void HLVMode_MultiHead::prepare (double newSampleRate) noexcept
{
    HLVAlgorithm::prepare (newSampleRate);
    updateDSPForParameter (Param::multiHeadWindow);

    for (size_t line = 0; line < numLines; ++line)
    {
        headReaders[line].prepare (sampleRate);
        writePositions[line] %= bufferLength();
    }
}

void HLVMode_MultiHead::settle() noexcept
{
    HLVAlgorithm::settle();

    for (size_t line = 0; line < numLines; ++line)
        headReaders[line].settle (smoothedDelaySamples[line].getCurrentValue());
}

void HLVMode_MultiHead::parameterReceived (Param id, float normalisedValue) noexcept
{
    if (id == Param::multiHeadRepitch)
    {
        repitchOff = normalisedValue <= 0.5f;
    }
    else if (id == Param::multiHeadQuantize)
    {
        quantizeMode = quantizeModeFor (normalisedValue);
        updateSpeed();
    }
}

void HLVMode_MultiHead::updateDSPForParameter (Param id) noexcept
{
    const auto x = getModulatedValue (id);

    // What a modulation of 1 adds to a line's time, in seconds; the amount is cubed first.
    constexpr auto fullModulationSeconds = 0.1f;

    // Window's square scales the steepness of the heads' fades from 1 up to one more than a millisecond's samples.
    const auto samplesPerMillisecond = (float) sampleRate * 0.001f;

    switch (id)
    {
        case Param::time1:
        case Param::time2:
            timeModulationSeconds[lineOf (id)] = cubed (modulationValues[id]) * fullModulationSeconds;
            break;
        case Param::multiHeadSpeed: updateSpeed(); break;
        case Param::multiHeadWindow: headSettings.window = samplesPerMillisecond * x * x + 1.0f; break;
        case Param::multiHeadHeads: updateHeads (x); break;
        case Param::multiHeadColor: colorFilter.setParameterNormalized (x); break;
        default: break;
    }
}

void HLVMode_MultiHead::updateSpeed() noexcept
{
    const auto x = cubed (modulationValues[Param::multiHeadSpeed]) + parameterValues[Param::multiHeadSpeed];
    const auto speed = quantizeSpeed (Algo05_SpeedRange.convertFrom0to1 (x), quantizeMode);

    for (auto& reader : headReaders)
        reader.setSpeed (speed);
}

/** The heads come in one after the other, while the level of each falls by 6 dB. */
void HLVMode_MultiHead::updateHeads (float amount) noexcept
{
    const auto heads = 3.0f * amount + 1.0f;
    const auto level = juce::Decibels::decibelsToGain (-6.0f * amount);

    headSettings.headGains = sqrt (clamp (heads - Float4 (0.0f, 1.0f, 2.0f, 3.0f), 0.0f, 1.0f)) * level;
    headSettings.numHeads = (size_t) std::ceil (heads);
}

forcedinline double HLVMode_MultiHead::loopLengthFor (size_t line, float beats) const noexcept
{
    const auto seconds = timeInSeconds (line, beats) + timeModulationSeconds[line];
    return limitedDelay (seconds * sampleRate, FreeTimeRange.start * sampleRate);
}

double HLVMode_MultiHead::glideTarget (size_t line) const noexcept { return loopLengthFor (line, currentNote (line)); }

/** While a new note value is crossfaded in, that much ago; the loop's length then glides there. A read behind the
    write position is raised by the loop's present length, and the incoming note's read by the length aimed at.
*/
forcedinline float HLVMode_MultiHead::readOneLoopAgo (size_t line, double loopLength, double targetLength) noexcept
{
    const auto readBack = [&] (double delay, double period)
    { return delayReader.readInterpolated (lines[line], wrapUpwards (writePositions[line] - delay, period)); };

    // Going back a whole loop ends on the write position, unless the loop has just shrunk to less than that.
    const auto sample =
        writePositions[line] < loopLength ? lines[line][writePositions[line]] : readBack (loopLength, loopLength);

    const auto atIncomingNote = [&] (float beats, bool)
    {
        const auto seconds = timeInSeconds (line, beats) + timeModulationSeconds[line];
        return readBack (std::max (seconds * sampleRate, 0.0), targetLength);
    };

    return crossfadeNewNote (line, sample, atIncomingNote);
}

forcedinline float HLVMode_MultiHead::readHeads (size_t line, double loopLength) noexcept
{
    return headReaders[line].process (headSettings, lines[line], writePositions[line], loopLength);
}

forcedinline void HLVMode_MultiHead::record (size_t line, float sample, double loopLength) noexcept
{
    auto& position = writePositions[line];
    lines[line][position] = sample;

    if (const auto wholeLength = wholeLoopLength (loopLength); ++position >= wholeLength)
        position %= wholeLength;
}

forcedinline Frame HLVMode_MultiHead::processFrame (Frame input) noexcept
{
    const Frame loop = loopRamp.getNextValue();
    const auto leftTarget = loopLengthFor (0, currentNote (0));
    const auto rightTarget = loopLengthFor (1, currentNote (1));
    const auto leftLength = glideTowards (0, leftTarget), rightLength = glideTowards (1, rightTarget);

    const Frame old { readOneLoopAgo (0, leftLength, leftTarget), readOneLoopAgo (1, rightLength, rightTarget) };
    const auto played = saturator.process ({ readHeads (0, leftLength), readHeads (1, rightLength) });
    const auto feedback = (repitchOff ? old : played) * regen.getNextGains();
    const auto fed = saturator.process (crossfade (feedback, old, loop) + input);

    // The diffuser and the filters colour what is recorded, or, while Loop holds the tape, what is heard.
    const auto coloured = cutFilters.process (diffuser.processSample (crossfade (fed, played, loop)));
    const auto recorded = crossfade (coloured, fed, loop);

    record (0, left (recorded), leftLength);
    record (1, right (recorded), rightLength);
    return crossfade (played, coloured, loop);
}

void HLVMode_MultiHead::process (StereoBlock block, const ModulationBlock& modulation) noexcept
{
    forEachFrame<&HLVMode_MultiHead::processFrame> (*this, block, modulation);
}
