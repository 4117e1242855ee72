/*
 * Plays short windowed pieces of the delay lines at a changed speed, in two alternating streams
 * that share one clock for both channels. Each block first fixes the delays and the clock's step;
 * the clock then starts new grains while the frames are played. A grain takes its pitch, delay and
 * scatter when it starts, so later changes wait for the next one. After a reset the readers are
 * placed again by the next process call.
 */
#include "engine/HLVAlgo06.h"

#include "engine/SharedRandom.h"

namespace
{
constexpr Param granularTargets[] { Param::time1,           Param::time2,           Param::regen,
                                    Param::granularSize,    Param::granularScatter, Param::granularLowCut,
                                    Param::granularHighCut, Param::granularPitch,   Param::granularPitchRandom };

// One sequence serves all instances of this mode, so the number and order of draws decide which
// value a grain gets.
SharedRandom grainDraws;
} // namespace

HLVMode_Granular::HLVMode_Granular (SharedEngineParts& shared) noexcept
    : HLVAlgorithm (shared, Param::granularPitch, Param::granularQuantize, granularTargets)
{
}

void HLVMode_Granular::prepare (double newSampleRate) noexcept
{
    HLVAlgorithm::prepare (newSampleRate);
    // Scatter is stored in samples and has to be converted again for a new sample rate; pitch and
    // grain rate do not depend on it.
    updateDSPForParameter (Param::granularScatter);
}

void HLVMode_Granular::reset() noexcept
{
    HLVAlgorithm::reset();
    grainPhase = 0.0f;
    readersArePlaced = false; // the times and the tempo are only known at the next block
}

void HLVMode_Granular::parameterReceived (Param id, float normalisedValue) noexcept
{
    if (id == Param::granularRegrain)
        regrainOff = normalisedValue < 0.5f;
    else if (id == Param::granularQuantize)
        quantizeMode = quantizeModeFor (normalisedValue);
}

void HLVMode_Granular::updateDSPForParameter (Param id) noexcept
{
    const auto x = getModulatedValue (id);
    constexpr auto mostRandomSemitones = 7.0f; // either way, at a Pitch Random of 1

    switch (id)
    {
        case Param::granularPitch: pitchSemitones = Algo06_GrainPitchRange.convertFrom0to1 (x); break;
        // The square makes the lower part of the control finer: 0.5 gives 1.75 semitones either
        // way.
        case Param::granularPitchRandom: pitchRandomSemitones = x * x * mostRandomSemitones; break;
        // A size of 0.1 gives 10 clock cycles a second, each starting one grain per stream on
        // every line.
        case Param::granularSize: grainRate = 1.0f / Algo06_GrainSizeRange.convertFrom0to1 (x); break;
        case Param::granularLowCut: cutFilters.setLowCut (x); break;
        case Param::granularHighCut: cutFilters.setHighCut (x); break;

        case Param::granularScatter:
            scatterSamples = (float) sampleRate * Algo06_GrainSprayRange.convertFrom0to1 (x) * 0.001f;
            break;

        default: break;
    }
}

void HLVMode_Granular::updateDelaySamples() noexcept
{
    for (size_t line = 0; line < numLines; ++line)
    {
        const auto samples = limitedDelay (timeInSeconds (line, delayTimeBeats[line]) * sampleRate, 5.0);
        delaySamples[line] = timeSynced[line] ? juce::roundToInt (samples) : juce::roundToIntAccurate (samples);
    }
}

/** Until the first grains start, the lines are plain delays. */
void HLVMode_Granular::placeReaders() noexcept
{
    for (size_t line = 0; line < numLines; ++line)
    {
        const auto position = (double) delayReader.wrap (writePosition - delaySamples[line]);
        grainReadersA[line] = grainReadersB[line] = { position, 1.0, bufferLength() };
    }

    // Later only startStreamA changes these, so without this line the feedback would use old
    // delays until the clock first wraps.
    plainDelays = delaySamples;
    readersArePlaced = true;
}

void HLVMode_Granular::startGrain (BufferReader& grain, size_t line) noexcept
{
    const auto semitones = grainDraws.nextRandomBipolar() * pitchRandomSemitones + pitchSemitones;
    const auto ratio = quantizeSpeed (std::exp2 (semitones / 12.0f), quantizeMode);

    const auto delay = delaySamples[line];
    // A modulation of 1 doubles the delay and -1 halves it.
    const auto timeFactor = std::exp2 (modulationValues[line == 0 ? Param::time1 : Param::time2]);
    const auto scattered = grainDraws.nextRandomUnit() * scatterSamples + timeFactor * (float) delay;
    // The lower bound keeps a grain at least one sample behind the write position, and the upper
    // one keeps the rounding within the range of int.
    auto offset = juce::roundToInt (std::clamp (scattered, 1.0f, 1.0e9f));

    if (ratio > 1.0f) // it must start far enough back not to overtake the write position, also a whole buffer back
    {
        // The samples a fast grain gains on the write position during its life, plus one. A ratio
        // of 2 with 4800-sample grains needs 4801.
        const auto extra = juce::roundToInt ((ratio - 1.0f) * (sampleRate / grainRate) + 1.0);
        // Adding the shortfall, rather than just taking the larger value, keeps the scatter: with
        // a delay of 1000, offsets of 1000 and 1300 become 4801 and 5101 in a longer buffer. The
        // outer maximum covers an offset that the modulo has wrapped to a small one.
        offset = std::max ((offset + std::max (0, extra - delay)) % bufferLength(), extra);
    }

    grain.position = grain.wrap (writePosition - offset);
    grain.increment = ratio;
}

void HLVMode_Granular::startStreamA() noexcept
{
    for (size_t line = 0; line < numLines; ++line)
    {
        startGrain (grainReadersA[line], line);
        plainDelays[line] = delaySamples[line];
        grainDraws.nextRandomUnit(); // unused, but part of the sequence that the grains follow
    }
}

void HLVMode_Granular::startStreamB() noexcept
{
    for (size_t line = 0; line < numLines; ++line)
        startGrain (grainReadersB[line], line);
}

forcedinline void HLVMode_Granular::advanceGrainClock() noexcept
{
    // Comparing the phase before and after the step starts stream B once a cycle, on the first
    // sample at or past 0.5. This needs a step of less than half a cycle, or the wrap could hide
    // the crossing. Subtracting 1 keeps the remainder, so 1.002 goes on from 0.002 and the period
    // does not drift.
    const auto previous = std::exchange (grainPhase, grainPhase + phaseIncrement);

    if (grainPhase >= 1.0f) [[unlikely]]
    {
        grainPhase -= 1.0f;
        startStreamA();
    }
    else if (previous < 0.5f && grainPhase >= 0.5f) [[unlikely]]
    {
        startStreamB();
    }
}

forcedinline Frame HLVMode_Granular::playStream (PerLine<BufferReader>& grains) noexcept
{
    const Frame frame { grains[0].readLinear (lines[0]), grains[1].readLinear (lines[1]) };
    grains[0].advance();
    grains[1].advance();
    return frame;
}

forcedinline Frame HLVMode_Granular::processFrame (Frame input) noexcept
{
    advanceGrainClock();

    // The mirrored phase keeps the sine's argument between 0 and half of pi. Stream A has a weight
    // of 0 at phase 0, 0.5 at 0.25 and 1 at 0.5; stream B has the rest, so the two add up to 1.
    const auto window =
        juce::square (fastSin (std::min (grainPhase, 1.0f - grainPhase) * juce::MathConstants<float>::pi));
    const auto grains = crossfade (playStream (grainReadersB), playStream (grainReadersA), Frame (window));
    const auto wet = diffuser.processSample (cutFilters.process (grains));

    const Frame plain { sampleBehind (0, plainDelays[0]), sampleBehind (1, plainDelays[1]) };
    // With Loop on, the plain delay returns at full level and the regen ramp stands still, since
    // getNextGains is not called.
    const auto feedback = loopEnabled ? plain : (regrainOff ? plain : wet) * regen.getNextGains();

    writeLines (saturator.process (input + feedback));
    return wet;
}

void HLVMode_Granular::process (StereoBlock block, const ModulationBlock& modulation) noexcept
{
    // This must come first, as placeReaders and every new grain read delaySamples.
    updateDelaySamples();
    phaseIncrement = (float) (grainRate / sampleRate);

    if (! readersArePlaced)
        placeReaders();

    forEachFrame<&HLVMode_Granular::processFrame> (*this, block, modulation);
}
