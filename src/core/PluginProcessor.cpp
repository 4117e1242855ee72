#include "core/PluginProcessor.h"

#include "core/ScopedSuspension.h"
#include "core/SignalChain.h"
#include "parameters/Parameters.h"
#include "parameters/TempoSyncedParameters.h"

namespace
{
SignalChain::Bus channelsOf (const juce::AudioProcessor::Bus* bus, juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numChannels = bus->getNumberOfChannels();

    if (numChannels == 0)
        return {};

    const auto first = bus->getChannelIndexInProcessBlockBuffer (0);

    if (first + numChannels > buffer.getNumChannels())
        return {};

    return { buffer.getWritePointer (first), numChannels > 1 ? buffer.getWritePointer (first + 1) : nullptr };
}

std::optional<Transport> transportOf (const juce::AudioPlayHead* playHead) noexcept
{
    if (playHead != nullptr)
        if (const auto position = playHead->getPosition())
            return Transport (*position);

    return {};
}
} // namespace

HalvaneAudioProcessor::HalvaneAudioProcessor (const juce::File& presetFolderToUse)
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo())
                          .withOutput ("Output", juce::AudioChannelSet::stereo())
                          .withInput ("Sidechain", juce::AudioChannelSet::stereo())),
      presetFolder (presetFolderToUse),
      parameterTree (*this, nullptr, "Parameters", constructParameters()),
      chain (std::make_unique<SignalChain> (modRouter))
{
    for (const auto id : allParameters)
    {
        parameters[id] = parameterTree.getParameter (toParameterID (id));
        parameterTree.addParameterListener (toParameterID (id), this);
        pendingChanges.mark (id);
    }

    for (const auto id : { Param::lfo1Rate, Param::lfo2Rate })
        parameter (id).setValue (parameter (id).getDefaultValue());

    applyPendingChanges();
    installFactoryPresets (presetFolder);
    loadGlobals();
    setStateFromFile (getDefaultPresetFile (presetFolder));

    announcedTail = getTailLengthSeconds();

    if (wrapperType == wrapperType_VST)
        startTimer (100);
}

HalvaneAudioProcessor::~HalvaneAudioProcessor()
{
    stopTimer();

    for (const auto id : allParameters)
        parameterTree.removeParameterListener (toParameterID (id), this);
}

bool HalvaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto mono = juce::AudioChannelSet::mono(), stereo = juce::AudioChannelSet::stereo();
    const auto input = layout.getMainInputChannelSet(), output = layout.getMainOutputChannelSet();
    const auto sidechain = layout.getChannelSet (true, 1);

    return (sidechain.isDisabled() || sidechain == mono || sidechain == stereo)
           && ((input == mono && output == mono) || ((input == mono || input == stereo) && output == stereo));
}

//==============================================================================
void HalvaneAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Some hosts prepare with zeros before they know better.
    const auto isUsable = 1000.0 <= sampleRate && sampleRate <= 1.0e7;

    const ScopedSuspension suspension (*this);
    resetRequested = false;
    chain->prepare (isUsable ? sampleRate : 44100.0, samplesPerBlock > 0 ? samplesPerBlock : 512);
}

void HalvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
    applyPendingChanges();

    if (loopNeedsAnnouncing.exchange (false))
        parameter (Param::loop).sendValueChangedMessageToListeners (parameter (Param::loop).getValue());

    const auto input = channelsOf (getBus (true, 0), buffer), output = channelsOf (getBus (false, 0), buffer);

    if (! chain->isPrepared() || input.first == nullptr || output.first == nullptr)
        return;

    if (resetRequested.exchange (false))
        chain->reset();

    const auto sidechain = channelsOf (getBus (true, 1), buffer);
    chain->process (input, sidechain, output, buffer.getNumSamples(), transportOf (getPlayHead()));
    publishReadouts();
}

double HalvaneAudioProcessor::getTailLengthSeconds() const
{
    return parameter (Param::loop).getValue() > 0.5f ? std::numeric_limits<double>::infinity()
                                                     : SharedEngineParts::bufferSeconds;
}

/** Automation moves Loop on the audio thread, from where JUCE's VST 2.4 client cannot be told without a lock, so the
    tail is watched from here, and passed on as a request to update the display: a change of latency could have the
    host restart the plug-in, which clears the echoes. A VST3 host is told nothing, since its only way to read a tail
    again is such a restart; it reads the tail when it next asks. */
void HalvaneAudioProcessor::timerCallback()
{
    if (const auto tail = getTailLengthSeconds(); std::exchange (announcedTail, tail) != tail)
        updateHostDisplay (ChangeDetails().withParameterInfoChanged (true));
}

//==============================================================================
void HalvaneAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    const auto id = (Param) parameterID.getIntValue();

    if (std::isnan (newValue))
        parameter (id).setValue (parameter (id).getDefaultValue()); // which comes back here
    else
        noteChange (id, newValue);
}

/** Does at once what the host can read back, and leaves the rest to the chain's owner. */
void HalvaneAudioProcessor::noteChange (Param id, float plainValue)
{
    const auto setSynced = [&] (Param target)
    { return static_cast<tw::SyncedParameter&> (parameter (target)).setSynced (plainValue > 0.5f); };

    if (id == Param::lfo1Sync || id == Param::lfo2Sync)
    {
        setSynced (id == Param::lfo1Sync ? Param::lfo1Rate : Param::lfo2Rate);
    }
    else if (id == Param::sync1 || id == Param::sync2)
    {
        if (! setSynced (id == Param::sync1 ? Param::time1 : Param::time2))
            return;

        switchLoopOff();
    }
    else if (id == Param::algorithm)
    {
        if (const auto chosen = (Algorithm) juce::roundToInt (plainValue);
            selectedAlgorithm.exchange (chosen) == chosen)
            return;

        switchLoopOff();
    }

    pendingChanges.mark (id);
}

/** A switch clears the echoes, and a Loop left on would hold only silence. */
void HalvaneAudioProcessor::switchLoopOff()
{
    const auto wasOn = parameter (Param::loop).getValue() > 0.5f;
    parameter (Param::loop).setValueNotifyingHost (0.0f);

    // JUCE's VST clients pass on nothing that changes inside a change of the host's own. The next block says it again.
    if (wasOn && (wrapperType == wrapperType_VST3 || wrapperType == wrapperType_VST))
        loopNeedsAnnouncing = true;
}

void HalvaneAudioProcessor::applyPendingChanges() noexcept
{
    pendingChanges.drain (
        [this] (Param id)
        {
            if (const auto value = parameter (id).getValue(); ! std::isnan (value))
                chain->handleParameterChange (id, value, parameter (id).convertFrom0to1 (value));
        });
}
