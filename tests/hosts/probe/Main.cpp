// halvane_probe PLUGIN STATE AUDIO
// Loads a plug-in of any format, gives it the state and sends the audio through it. STATE is then replaced with
// the plug-in's own, and AUDIO, the raw floats of four whole channels in turn, with the two output channels.

#include "clap/ClapHost.h"
#include "hosting/HostedPlugin.h"

#include <iostream>

namespace
{
// With these, song positions are exact both in floating point and in CLAP's fixed point, so beats fall alike.
constexpr double sampleRate = 65536, beatsPerMinute = 90;
constexpr int numInputs = 4, numOutputs = 2;

void probeVst (const juce::File& binary, juce::MemoryBlock& state, juce::AudioBuffer<float>& audio)
{
    HostedPlugin plugin (binary);
    plugin.beatsPerMinute = beatsPerMinute;
    plugin.setState (state);
    plugin.prepare (sampleRate);
    plugin.process (audio);
    state = plugin.getState();
}

void probeClap (const juce::File& binary, juce::MemoryBlock& state, juce::AudioBuffer<float>& audio)
{
    const ClapLibrary library (binary.getFullPathName().toStdString());
    ClapHost host (library);
    host.loadState ({ state.begin(), state.end() });
    host.blockSize = HostedPlugin::blockSize;
    host.transport = ClapHost::playingAt (beatsPerMinute);
    host.activate (sampleRate, host.blockSize);

    ClapHost::Channels input;

    for (int i = 0; i < numInputs; ++i)
        input.emplace_back (audio.getReadPointer (i), audio.getReadPointer (i) + audio.getNumSamples());

    const auto output = host.render (input);

    for (int i = 0; i < numOutputs; ++i)
        std::ranges::copy (output.at ((size_t) i), audio.getWritePointer (i));

    const auto saved = host.saveState();
    state.replaceAll (saved.data(), saved.size());
}

bool probe (const juce::File& binary, const juce::File& stateFile, const juce::File& audioFile)
{
    juce::MemoryBlock state, samples;

    if (! stateFile.loadFileAsData (state) || ! audioFile.loadFileAsData (samples))
        return false;

    const auto length = samples.getSize() / sizeof (float) / numInputs;
    std::array<float*, numInputs> channels {};

    for (size_t i = 0; i < channels.size(); ++i)
        channels[i] = static_cast<float*> (samples.getData()) + i * length;

    juce::AudioBuffer<float> audio (channels.data(), numInputs, (int) length);
    (binary.hasFileExtension ("clap") ? probeClap : probeVst) (binary, state, audio);

    return stateFile.replaceWithData (state.getData(), state.getSize())
           && audioFile.replaceWithData (samples.getData(), numOutputs * length * sizeof (float));
}
} // namespace

int main (int argc, char** argv)
try
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const juce::ArgumentList arguments (argc, argv);
    const auto file = [&] (int index) { return arguments[index].resolveAsFile(); };
    return arguments.size() == 3 && probe (file (0), file (1), file (2)) ? 0 : 1;
}
catch (const std::exception& failure)
{
    std::cerr << failure.what() << std::endl;
    return 1;
}
