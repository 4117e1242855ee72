#pragma once

#include "core/PluginProcessor.h"

/** Makes the calling thread the owner of the signal chain: waits for the running block, keeps further ones away, and
    brings the chain up to date. It leaves processing as it found it. Not for the audio thread.
*/
class HalvaneAudioProcessor::ScopedSuspension
{
public:
    explicit ScopedSuspension (HalvaneAudioProcessor& processorToSuspend) : processor (processorToSuspend)
    {
        processor.suspendProcessing (true);
        processor.applyPendingChanges();
    }

    ~ScopedSuspension() { processor.suspendProcessing (wasSuspended); }

private:
    HalvaneAudioProcessor& processor;
    const juce::ScopedLock lock { processor.stateLock };
    const bool wasSuspended = processor.isSuspended();

    JUCE_DECLARE_NON_COPYABLE (ScopedSuspension)
};
