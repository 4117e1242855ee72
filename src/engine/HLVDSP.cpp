/*
 * Keeps the settings, ramps and write position of a delay algorithm in step with the host's
 * parameters and sample rate. A parameter change is stored, turned into a time or a ramp target
 * where it is one of those, and passed on to the derived class through two virtual calls.
 * beginBlock() runs ahead of the sample loop and picks the connections which that loop applies to
 * each frame.
 */
#include "engine/HLVDSP.h"

#include "parameters/NoteValues.h"

HLVAlgorithm::HLVAlgorithm (SharedEngineParts& shared, Param firstOwn, Param lastOwn,
                            std::span<const Param> offeredTargets, FadeStart noteFadeStart) noexcept
    : modTargets (offeredTargets),
      regen (shared.regen),
      diffuser (shared.diffuser),
      noteLengths { SettledChange<float> ({}, noteFadeStart), SettledChange<float> ({}, noteFadeStart) },
      delayBuffer (shared.delayBuffer),
      firstParameter (firstOwn),
      lastParameter (lastOwn)
{
    // The shared buffer may have no samples yet, so this length serves as limitedDelay()'s upper
    // bound until prepare() reads the real one.
    delayReader.bufferLength = SharedEngineParts::lengthBeforePrepare;

    for (auto& delay : smoothedDelaySamples)
        delay.setCurrentAndTargetValue (44100.0);
}

void HLVAlgorithm::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    cutFilters.prepare (sampleRate);
    loopRamp.reset (sampleRate, RampSeconds::level);
    crossfeedRamp.reset (sampleRate, RampSeconds::level);

    // A lower sample rate has made the buffer shorter.
    delayReader.bufferLength = delayBuffer.getNumSamples();
    // Position 400000 would lie past the end of a buffer that now holds 300000 samples, so writing
    // goes on at 100000.
    writePosition %= bufferLength();

    for (auto& delay : smoothedDelaySamples)
    {
        delay.reset (sampleRate, RampSeconds::glide);
        delay.setCurrentAndTargetValue (limitedDelay (delay.getTargetValue(), 0.0));
    }

    for (auto& noteLength : noteLengths)
        noteLength.prepare (sampleRate);
}

void HLVAlgorithm::reset() noexcept
{
    delayBuffer.clear();
    cutFilters.reset();
    diffuser.reset();
    modulationValues.fill (0.0f);
}

void HLVAlgorithm::settle() noexcept
{
    for (size_t line = 0; line < numLines; ++line)
    {
        // The note settles first because the glide's target may depend on the note that the line
        // plays.
        noteLengths[line].settle();
        smoothedDelaySamples[line].setCurrentAndTargetValue (glideTarget (line));
    }

    jumpToTarget (loopRamp);
    jumpToTarget (crossfeedRamp);
    cutFilters.settle();
}

void HLVAlgorithm::handleParameterChange (Param id, float normalisedValue, bool synced) noexcept
{
    parameterValues[id] = normalisedValue;

    if (isTime (id))
    {
        timeSynced[lineOf (id)] = synced;

        if (synced)
        {
            // Synced and free times are stored apart, so a change to one leaves the other's last
            // value in place.
            delayTimeBeats[lineOf (id)] = tw::timeInBeats (normalisedValue);
            noteLengths[lineOf (id)].request (delayTimeBeats[lineOf (id)]);
        }
        else
            delayTimeSeconds[lineOf (id)] = tw::timeInSeconds (normalisedValue);
    }
    else if (id == Param::loop)
    {
        loopEnabled = normalisedValue > 0.5f;
        loopRamp.setTargetValue (loopEnabled ? 1.0f : 0.0f);
    }

    parameterReceived (id, normalisedValue);
    updateDSPForParameter (id);
}

void HLVAlgorithm::clearModulationValues (const ConnectionList& connections) noexcept
{
    for (const auto& connection : connections)
        doModulation (*this, connection.destination, 0.0f);
}

void HLVAlgorithm::beginBlock (const ConnectionList& connections) noexcept
{
    // Asking for write pointers also lifts the mark that clear() leaves on a JUCE buffer; while it
    // is set, another clear() does nothing.
    lines = { delayBuffer.getWritePointer (0), delayBuffer.getWritePointer (1) };
    ownConnections.clear();

    for (const auto& connection : connections)
    {
        const auto id = connection.destination;

        if (isTime (id) || isAlgorithmParameter (id) || HLVDiffuser::isDiffuserParameter (id) || id == Param::regen
            || id == Param::regenBalance)
            ownConnections.add (connection);
    }
}
