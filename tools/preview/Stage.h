#pragma once

#include "hosting/HostedPlugin.h"

#include <juce_audio_devices/juce_audio_devices.h>

/** A window around the plug-in's editor, with the demo phrase looping through the plug-in to the sound device.
    Without a device the phrase runs unheard, so that the meters and scopes still move. */
class Stage final : private juce::DocumentWindow, private juce::AudioSource, private juce::HighResolutionTimer
{
public:
    explicit Stage (const juce::File& binary);
    ~Stage() override;

    bool hasSoundDevice() const { return devices.getCurrentAudioDevice() != nullptr; }

private:
    void closeButtonPressed() override { juce::JUCEApplicationBase::quit(); }

    void prepareToPlay (int blockSize, double sampleRate) override;
    void releaseResources() override { plugin->releaseResources(); }
    void getNextAudioBlock (const juce::AudioSourceChannelInfo&) override;
    void hiResTimerCallback() override { getNextAudioBlock (juce::AudioSourceChannelInfo (unheard)); }

    HostedPlugin plugin;
    std::optional<juce::MemoryAudioSource> phrase;
    juce::AudioBuffer<float> buses;              // the main channels, then a silent sidechain
    juce::AudioBuffer<float> unheard { 2, 480 }; // 10 ms
    juce::AudioSourcePlayer player;
    juce::AudioDeviceManager devices;
};
