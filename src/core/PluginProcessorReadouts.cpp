/*
 * Carries levels, modulation and head positions from the audio engine to the editor through
 * atomics, and works out figures for display. publishReadouts() copies the chain's report into
 * them; the getters then read those copies, the parameters or both, so a display never waits for a
 * block. Each value is stored separately with relaxed order, so a reader may see numbers from two
 * neighbouring blocks side by side. Modulation gains go straight to the router.
 */
#include "core/PluginProcessor.h"
#include "core/SignalChain.h"
#include "engine/Spread.h"
#include "parameters/NoteValues.h"

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// A peak of 1 is 0 dB and gives 1, 0.1 is -20 dB and gives about 0.67, and silence stops at the
// -60 dB floor and gives 0. Only the top needs a cap.
float meterValue (float peak) noexcept
{
    return std::min (juce::Decibels::gainToDecibels (peak, -60.0f) / 60.0f + 1.0f, 1.0f);
}

template <size_t size>
void publish (std::array<std::atomic<float>, size>& readouts, const std::array<float, size>& values) noexcept
{
    for (size_t i = 0; i < size; ++i)
        readouts[i].store (values[i], relaxed);
}
} // namespace

void HalvaneAudioProcessor::publishReadouts() noexcept
{
    // Reads the chain directly, so only the chain's current owner may call this.
    const auto& report = chain->getReport();

    inputMeterLeft.store (meterValue (report.inputPeaks[0]), relaxed);
    inputMeterRight.store (meterValue (report.inputPeaks[1]), relaxed);
    outputMeterLeft.store (meterValue (report.outputPeaks[0]), relaxed);
    outputMeterRight.store (meterValue (report.outputPeaks[1]), relaxed);

    publish (readouts.sourcesAtStart, report.sourcesAtStart);
    publish (readouts.lfosAtEnd, report.lfosAtEnd);
    publish (readouts.pans, report.pans);
    publish (readouts.headPhases, report.headPhases);
    readouts.secondsPerBeat.store (report.secondsPerBeat, relaxed);
}

float HalvaneAudioProcessor::getDelayTime (int line) const noexcept
{
    const auto value = parameter (line == 0 ? Param::time1 : Param::time2).getValue();
    const auto isSynced = parameter (line == 0 ? Param::sync1 : Param::sync2).getValue() > 0.5f;
    // The beat length is the last one published, or 0.5 s before the first block, when a synced
    // time of 2 beats reads as 1 s.
    const auto seconds =
        isSynced ? readouts.secondsPerBeat.load (relaxed) * tw::timeInBeats (value) : tw::timeInSeconds (value);

    // A negative offset could push a short time below the free range, so the sum is held at the
    // range's start.
    const auto withSpread = [&] (ValueRange range, Param id) {
        return std::max (seconds + spreadOffsets (range, parameter (id).getValue())[(size_t) line],
                         FreeTimeRange.start);
    };

    switch (getAlgorithm())
    {
        case Algorithm::stereo: return withSpread (Algo01_TimeSpreadRange, Param::stereoSpread);
        case Algorithm::multiTap: return withSpread (Algo04_TimeSpreadRange, Param::multiTapSpread);
        default: return seconds;
    }
}

float HalvaneAudioProcessor::getQuantizedSpeedOrPitch (Param id) const noexcept
{
    const auto value = getPlainValue (id);

    // Snapping works on magnitudes, so the sign is taken off and put back: -1.5 is snapped as 1.5
    // and comes out negative.
    const auto snapped = [this] (float ratio, Param quantize) {
        return std::copysign (quantizeSpeed (std::abs (ratio), quantizeModeFor (parameter (quantize).getValue())),
                              ratio);
    };

    switch (getAlgorithm())
    {
        case Algorithm::varispeed: return snapped (value, Param::varispeedQuantize);
        case Algorithm::multiHead: return snapped (value, Param::multiHeadQuantize);
        case Algorithm::granular:
            // The pitch is in semitones but snapping needs a ratio: 12 becomes 2, and a snapped 2
            // becomes 12 again.
            return (float) (12.0 * std::log2 ((double) snapped (std::exp2 (value / 12.0f), Param::granularQuantize)));
        default: return 0.0f;
    }
}

void HalvaneAudioProcessor::getMultiHeadReadout (float& phase1, float& phase2) const noexcept
{
    // With another algorithm both arguments keep what the caller put in them, so they need
    // starting values.
    if (getAlgorithm() == Algorithm::multiHead)
    {
        phase1 = readouts.headPhases[0].load (relaxed);
        phase2 = readouts.headPhases[1].load (relaxed);
    }
}

Param HalvaneAudioProcessor::getDefaultModTarget (Algorithm algorithm) const noexcept
{
    // Relies on a list with at least one target for every algorithm, as front() of an empty one is
    // undefined.
    return chain->getModTargets (algorithm).front();
}

void HalvaneAudioProcessor::setModGain (ModSource source, Param destination, float gain)
{
    modRouter.setGain (source, destination, gain);
    // The gains are not host parameters, so the host has to be told separately that the state has
    // changed.
    updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
}

float HalvaneAudioProcessor::getModGain (Param destination, ModSource source) const noexcept
{
    return modRouter.getGain (source, destination);
}

float HalvaneAudioProcessor::getModulationReadout (Param id) const noexcept
{
    // Pans are published as final positions, so they bypass the router's sum.
    if (id == Param::delay1Pan || id == Param::delay2Pan)
        return readouts.pans[id == Param::delay1Pan ? 0 : 1].load (relaxed);

    const auto lfo1 = readouts.lfosAtEnd[0].load (relaxed), lfo2 = readouts.lfosAtEnd[1].load (relaxed);
    const auto envelope = readouts.sourcesAtStart[(size_t) ModSource::envelope].load (relaxed);
    // Several connections can add up to more than full scale, hence the clamp.
    return std::clamp (modRouter.getConnection (id).amount (lfo1, lfo2, envelope), -1.0f, 1.0f);
}

float HalvaneAudioProcessor::getModSourceValue (ModSource source) const noexcept
{
    // Only the top is cut; a negative source value comes through unchanged.
    return std::min (readouts.sourcesAtStart[(size_t) source].load (relaxed), 1.0f);
}
