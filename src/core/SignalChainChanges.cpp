/*
 * Stores a changed setting, then passes it to the current algorithm, the shared diffuser and,
 * where one applies, a modulation source or level stage. The values are stored first because later
 * steps read them back, together with settings that did not change. Only the current algorithm
 * hears of changes, so switching to another hands it the stored settings again. The feedback
 * compensation comes from the algorithm and is therefore refreshed after the algorithm has its new
 * settings.
 */
#include "core/SignalChain.h"

namespace
{
/** 0 to 100 % is -60 to 0 dB, but 0 % is silence. */
float gainForLevel (float percent) noexcept
{
    // Without the zero case, 0 % would still let through -60 dB, a gain of 0.001. 50 % gives -30
    // dB, about 0.032.
    return percent == 0.0f ? 0.0f : juce::Decibels::decibelsToGain (percent * 0.01f * 60.0f - 60.0f);
}

bool belongsToAnAlgorithm (Param id) noexcept { return isBetween (id, Param::stereoLowCut, Param::granularQuantize); }
} // namespace

void SignalChain::handleParameterChange (Param id, float normalisedValue, float plainValue) noexcept
{
    values[id] = normalisedValue;
    plainValues[id] = plainValue;

    // Comes before the switch below, so a new Param::algorithm still goes to the outgoing
    // algorithm, and a sync flag arrives before its time is handed over again.
    handOver (id);
    shared.diffuser.handleParameterChange (id, normalisedValue);

    switch (id)
    {
        case Param::sync1: return switchSync (Param::time1);
        case Param::sync2: return switchSync (Param::time2);
        case Param::algorithm: return switchAlgorithm ((Algorithm) juce::roundToInt (plainValue));
        // Both can alter the compensation, which the algorithm works out from the value it has
        // just been handed.
        case Param::stereoSaturation:
        case Param::multiHeadHeads: return updateCompensation();
        default: break;
    }

    if (isBetween (id, Param::lfo1Rate, Param::envelopeSidechain))
        handleModulatorChange (id, plainValue);
    else
        handleLevelChange (id, plainValue);
}

void SignalChain::handleModulatorChange (Param id, float plainValue) noexcept
{
    // For the envelope's settings this picks lfo2, but their cases never touch it.
    auto& lfo = isBetween (id, Param::lfo1Rate, Param::lfo1Level) ? lfo1 : lfo2;

    switch (id)
    {
        case Param::lfo1Rate:
        case Param::lfo1Sync: return lfo1.setRate (values[Param::lfo1Rate], isOn (Param::lfo1Sync));
        case Param::lfo2Rate:
        case Param::lfo2Sync: return lfo2.setRate (values[Param::lfo2Rate], isOn (Param::lfo2Sync));
        case Param::lfo1Shape:
        case Param::lfo2Shape: return lfo.setShape (plainValue);
        case Param::lfo1Skew:
        case Param::lfo2Skew: return lfo.setSkew (plainValue * 0.01f);
        case Param::lfo1Level:
        case Param::lfo2Level: return lfo.setLevel (plainValue * 0.01f);
        case Param::envelopeSense: return envelopeFollower.setSenseGain (juce::Decibels::decibelsToGain (plainValue));
        case Param::envelopeAttack: return envelopeFollower.setAttackTime (plainValue);
        case Param::envelopeDecay: return envelopeFollower.setReleaseTime (plainValue);
        default: return;
    }
}

void SignalChain::handleLevelChange (Param id, float plainValue) noexcept
{
    const auto proportion = plainValue * 0.01f;

    switch (id)
    {
        case Param::mix: return dryWetMixer.setWetMixProportion (proportion);
        case Param::inputBalance: return inputBalancePanner.setParameter (proportion);
        case Param::wetBalance: return wetBalancePanner.setParameter (proportion);
        case Param::outputLevel: return outputGain.setParameter (gainForLevel (plainValue));

        // Level and mute share one gain, so a change of either works it out from both. A level
        // moved while muted is kept in plainValues and takes effect on unmuting.
        case Param::inputLevel:
        case Param::mute:
            return inputGain.setParameter (isOn (Param::mute) ? 0.0f : gainForLevel (plainValues[Param::inputLevel]));

        case Param::regen:
        case Param::regenBalance:
            (id == Param::regen ? shared.regen.amount : shared.regen.balance) = proportion;
            return shared.regen.update();

        default: return;
    }
}

void SignalChain::handOver (Param id) noexcept
{
    // Tells the algorithm how to read the time's normalised value; false for settings other than
    // the two times.
    const auto synced = (id == Param::time1 && isOn (Param::sync1)) || (id == Param::time2 && isOn (Param::sync2));
    currentAlgorithm->handleParameterChange (id, values[id], synced);
}

void SignalChain::switchSync (Param time) noexcept
{
    shared.delayBuffer.clear();
    handOver (time);
}

void SignalChain::switchAlgorithm (Algorithm index) noexcept
{
    // Must come first, as handOver() writes to whichever algorithm is current. This one may have
    // missed changes while another was playing.
    currentAlgorithm = algorithms[(size_t) index];
    currentAlgorithm->reset();

    for (const auto id : allParameters)
        if (! belongsToAnAlgorithm (id) || currentAlgorithm->isAlgorithmParameter (id))
            handOver (id);

    // The echoes went with the reset: the lines start at their settings, not where this algorithm last stood.
    currentAlgorithm->settle();
    updateCompensation();
}

void SignalChain::updateCompensation() noexcept
{
    shared.regen.compensation = currentAlgorithm->getFeedbackGainCompensation();
    shared.regen.update();
}

void SignalChain::endModulation() noexcept
{
    // The connections are copied afresh, since they name the settings to be put back. Compensation
    // and mix follow, once the algorithm has its own values again.
    modRouter.copyTo (connections);
    currentAlgorithm->clearModulationValues (connections);
    updateCompensation();
    dryWetMixer.update();
}

void SignalChain::settleRamps() noexcept
{
    shared.regen.reset();
    inputGain.reset();
    outputGain.reset();
    inputBalancePanner.reset();
    wetBalancePanner.reset();
    delay1Panner.finishRamps();
    delay2Panner.finishRamps();
}
