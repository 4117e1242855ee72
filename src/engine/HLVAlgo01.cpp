/*
 * Runs a stereo delay on two lines. Each frame reads one echo per line and sends both through
 * tanh, cut filters and diffuser to the output; the same signal, crossfed and scaled by regen, is
 * written back together with the input. updateDSPForParameter() supplies the values for these
 * steps, ramping the crossfeed but changing drive, spread and time modulation at once.
 */
#include "engine/HLVAlgo01.h"

#include "engine/Spread.h"

namespace
{
constexpr Param stereoTargets[] { Param::time1,        Param::time2,         Param::regen,
                                  Param::stereoLowCut, Param::stereoHighCut, Param::stereoSaturation,
                                  Param::stereoSpread };
}

HLVMode_Stereo::HLVMode_Stereo (SharedEngineParts& shared) noexcept
    : HLVAlgorithm (shared, Param::stereoLowCut, Param::stereoCrossfeed, stereoTargets)
{
}

void HLVMode_Stereo::reset() noexcept
{
    HLVAlgorithm::reset();
    otherChannel.reset();
}

void HLVMode_Stereo::updateDSPForParameter (Param id) noexcept
{
    const auto x = getModulatedValue (id);

    // What a modulation of 1 adds to a line's time, in seconds; the amount is cubed first.
    constexpr auto fullModulationSeconds = 0.1f;

    // The gain into the tanh is 1 / (0.74 - 0.58 x^0.333): from 1.35 without saturation to 6.25 at full.
    constexpr auto inverseDriveAtNone = 0.74f, inverseDriveFall = 0.58f, driveCurve = 0.333f;

    switch (id)
    {
        case Param::time1:
        case Param::time2:
            // The cube keeps the sign and flattens small amounts: 0.5 gives 0.0125 s and -0.5
            // gives -0.0125 s.
            timeModulationSeconds[lineOf (id)] = cubed (modulationValues[id]) * fullModulationSeconds;
            break;
        case Param::stereoLowCut: cutFilters.setLowCut (x); break;
        case Param::stereoHighCut: cutFilters.setHighCut (x); break;
        case Param::stereoSaturation:
            // x must stay within 0 to 1, as std::pow returns NaN for a negative one. Halfway,
            // 0.5^0.333 = 0.794 makes the gain 3.58.
            drive = 1.0f / (inverseDriveAtNone - inverseDriveFall * std::pow (x, driveCurve));
            break;
        case Param::stereoSpread: spreadOffset = spreadOffsets (Algo01_TimeSpreadRange, x); break;
        case Param::stereoCrossfeed: crossfeedRamp.setTargetValue (x); break;
        default: break;
    }
}

forcedinline double HLVMode_Stereo::delayInSamples (size_t line, float beats) const noexcept
{
    // All three parts are in seconds: at 48 kHz, a time of 0.5 s and a modulation of 0.0125 s
    // without spread come to 24600 samples.
    const auto seconds = timeInSeconds (line, beats) + timeModulationSeconds[line] + spreadOffset[line];
    return limitedDelay (seconds * sampleRate, FreeTimeRange.start * sampleRate);
}

// Uses the same formula as readLine(), so both agree on where a glide ends.
double HLVMode_Stereo::glideTarget (size_t line) const noexcept { return delayInSamples (line, currentNote (line)); }

/** A free time glides, which bends the pitch; a new note value is crossfaded in. */
forcedinline HLVAlgorithm::Echo HLVMode_Stereo::readLine (size_t line) noexcept
{
    const auto echo = readBehind (line, glideTowards (line, delayInSamples (line, currentNote (line))));

    const auto atIncomingNote = [&] (float beats, bool hasArrived)
    { return readBehind (line, handOverGlide (line, delayInSamples (line, beats), hasArrived)); };

    return crossfadeNewNote (line, echo, atIncomingNote);
}

forcedinline Frame HLVMode_Stereo::processFrame (Frame input) noexcept
{
    const Frame loop = loopRamp.getNextValue(), crossfeed = crossfeedRamp.getNextValue();
    const auto leftEcho = readLine (0), rightEcho = readLine (1);

    const Frame delayed { leftEcho.interpolated, rightEcho.interpolated }, held { leftEcho.whole, rightEcho.whole };
    const auto wet = diffuser.processSample (cutFilters.process (fastTanh (drive * delayed)));
    // At a crossfeed of 0.25 the left line gets 0.75 of its own echo and 0.25 of the right one's
    // previous sample. The swap runs even at 0, which keeps that sample current.
    const auto feedback = crossfade (wet, otherChannel.process (wet), crossfeed) * regen.getNextGains();

    // At loop 1 the held echoes go back past tanh, filters, diffuser and regen, and new input
    // still lands on top.
    writeLines (crossfade (feedback, held, loop) + input);
    return wet;
}

void HLVMode_Stereo::process (StereoBlock block, const ModulationBlock& modulation) noexcept
{
    forEachFrame<&HLVMode_Stereo::processFrame> (*this, block, modulation);
}
