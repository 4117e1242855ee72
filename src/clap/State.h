#pragma once

#include "clap/ParameterTraffic.h"

namespace clap
{
/** Moves the processor's state through the host's streams, and tells the host when the state has changed otherwise.

    JUCE's setStateInformation() has no result, so the processor must end every load that it accepts, and no other, by
    announcing a change of program.
*/
class State final : private juce::AudioProcessorListener
{
public:
    State (juce::AudioProcessor&, ParameterTraffic&, const HostLink&);
    ~State() override;

    bool save (const abi::OutputStream*);
    bool load (const abi::InputStream*);

    void onMainThread();

private:
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    juce::AudioProcessor& processor;
    ParameterTraffic& traffic;
    const HostLink& host;

    std::atomic<uint32_t> numLoads { 0 };
    uint32_t numLoadsRescanned = 0;
    std::atomic<bool> edited { false };
};
} // namespace clap
