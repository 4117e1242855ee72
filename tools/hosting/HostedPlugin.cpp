/*
 * Hosts a VST3 or VST binary through JUCE and exchanges the processor's bare state with it,
 * whichever the format. The object is also the instance's play head: process moves the position
 * on, and getPosition turns it into seconds and beats. Call prepare before countIn or process,
 * since it sets the sample rate and the position.
 */
#include "hosting/HostedPlugin.h"

#include <stdexcept>

namespace
{
// JUCE's VST3 host keeps the processor's state as text in this child of its own state.
constexpr auto vst3ProcessorState = "IComponent";

// Takes the first plug-in found in the binary and throws if there is none or it cannot be created,
// so the constructor may use the instance unchecked.
std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat&& format, const juce::File& binary)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, binary.getFullPathName());

    if (! found.isEmpty())
        if (auto instance = format.createInstanceFromDescription (*found[0], 44100, HostedPlugin::blockSize))
            return instance;

    throw std::runtime_error ("cannot load the plug-in " + binary.getFullPathName().toStdString());
}
} // namespace

// The choice of format reads isVst3, so the class must declare that member before instance.
HostedPlugin::HostedPlugin (const juce::File& binary)
    : isVst3 (binary.hasFileExtension ("vst3")),
      instance (isVst3 ? load (juce::VST3PluginFormat(), binary) : load (juce::VSTPluginFormat(), binary))
{
    instance->enableAllBuses();
    instance->setPlayHead (this);
}

void HostedPlugin::setState (const juce::MemoryBlock& state)
{
    if (! isVst3)
    {
        juce::VSTPluginFormat::setChunkData (instance.get(), state.getData(), (int) state.getSize(), false);
        return;
    }

    // Rebuilds the XML that JUCE's VST3 host expects, with the state as base64 text; getState
    // unwraps the same form.
    juce::XmlElement wrapper ("VST3PluginState");
    wrapper.createNewChildElement (vst3ProcessorState)->addTextElement (state.toBase64Encoding());
    const auto wrapped = toHostState (wrapper);
    instance->setStateInformation (wrapped.getData(), (int) wrapped.getSize());
}

juce::MemoryBlock HostedPlugin::getState() const
{
    juce::MemoryBlock state, wrapped;

    if (! isVst3)
    {
        juce::VSTPluginFormat::getChunkData (instance.get(), state, false);
        return state;
    }

    instance->getStateInformation (wrapped);

    // The state stays empty if the wrapper cannot be read or lacks the child.
    if (const auto wrapper = juce::AudioProcessor::getXmlFromBinary (wrapped.getData(), (int) wrapped.getSize()))
        state.fromBase64Encoding (wrapper->getChildElementAllSubText (vst3ProcessorState, {}));

    return state;
}

void HostedPlugin::prepare (double sampleRate)
{
    position = 0;
    instance->prepareToPlay (sampleRate, blockSize);
}

void HostedPlugin::countIn()
{
    const auto twoSeconds = juce::roundToInt (2 * instance->getSampleRate());
    juce::AudioBuffer<float> silence (instance->getTotalNumInputChannels(), twoSeconds);
    silence.clear();
    // Starts two seconds before zero, at -96000 for 48 kHz, so that process ends the silence
    // exactly at position 0.
    position = -twoSeconds;
    process (silence);
}

// Works in place, in calls of at most longestCall samples: 1000 samples at 512 become 512 and 488.
// longestCall must be positive, or the loop would never end.
void HostedPlugin::process (juce::AudioBuffer<float>& audio, int longestCall)
{
    for (int start = 0; start < audio.getNumSamples(); start += longestCall)
    {
        const auto length = std::min (longestCall, audio.getNumSamples() - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
        instance->processBlock (block, noMidi);
        // Moved on only after the call, so that the plug-in sees the position of the block's first
        // sample.
        position += length;
    }
}

juce::Optional<juce::AudioPlayHead::PositionInfo> HostedPlugin::getPosition() const
{
    const auto seconds = (double) position / instance->getSampleRate();

    PositionInfo info;
    info.setIsPlaying (true);
    info.setBpm (beatsPerMinute);
    info.setTimeSignature (TimeSignature { 4, 4 });
    info.setTimeInSamples (position);
    info.setTimeInSeconds (seconds);
    // In quarter notes: at 120 beats per minute, half a second is 1.0, and the count-in gives
    // negative values.
    info.setPpqPosition (seconds * beatsPerMinute / 60);
    return info;
}

juce::MemoryBlock toHostState (const juce::XmlElement& preset)
{
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (preset, state);
    return state;
}
