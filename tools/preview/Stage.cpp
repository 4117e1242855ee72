/*
 * Plays the looping phrase through the plug-in in blocks that the sound device asks for or,
 * without one, a 10 ms timer. On either path prepareToPlay must come before getNextAudioBlock,
 * which dereferences phrase. The destructor stops both callers before the members they use are
 * destroyed.
 */
#include "preview/Stage.h"

#include "preview/DemoPhrase.h"

Stage::Stage (const juce::File& binary)
    : DocumentWindow ("Halvane preview", juce::Colours::black, closeButton | minimiseButton), plugin (binary)
{
    player.setSource (this);
    devices.initialiseWithDefaultDevices (0, 2);
    devices.addAudioCallback (&player);

    if (! hasSoundDevice())
    {
        prepareToPlay (unheard.getNumSamples(), 48000);
        startTimer (10);
    }

    setUsingNativeTitleBar (true);
    setContentOwned (plugin->createEditorIfNeeded(), true);
    setResizable (true, false);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
}

Stage::~Stage()
{
    stopTimer();
    // Deletes the editor while the plug-in that created it still exists.
    clearContentComponent();
    devices.removeAudioCallback (&player);
    player.setSource (nullptr);
}

void Stage::prepareToPlay (int blockSize, double sampleRate)
{
    auto clip = synthesiseDemoPhrase (sampleRate);
    // The first true makes the source copy the samples, as clip ends with this call; the second
    // makes it loop.
    phrase.emplace (clip.audio, true, true);
    buses.setSize (plugin->getTotalNumInputChannels(), blockSize);
    plugin.prepare (sampleRate);
    plugin.countIn();
}

void Stage::getNextAudioBlock (const juce::AudioSourceChannelInfo& output)
{
    buses.setSize (buses.getNumChannels(), output.numSamples, false, false, true);
    buses.clear();

    juce::AudioBuffer<float> main (buses.getArrayOfWritePointers(), 2, output.numSamples);
    phrase->getNextAudioBlock (juce::AudioSourceChannelInfo (main));
    plugin.process (buses);

    // Outputs past the second repeat the stereo pair: channel 2 takes bus channel 0, and channel 3
    // takes 1.
    for (int channel = 0; channel < output.buffer->getNumChannels(); ++channel)
        output.buffer->copyFrom (channel, output.startSample, buses, channel % 2, 0, output.numSamples);
}
