#pragma once

#include "clap/ParameterTraffic.h"
#include "clap/PlayHead.h"

namespace clap
{
/** Runs the processor on the host's blocks, split at every event so that each takes effect at its own frame.

    The processor works on a copy of the inputs, which makes it all one whether the host's buffers are shared or not.
*/
class Renderer
{
public:
    Renderer (juce::AudioProcessor&, ParameterTraffic&, const HostLink&);
    ~Renderer();

    bool activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void deactivate();
    bool isActive() const noexcept { return active; }

    uint32_t getTailFrames() const noexcept;

    /** These two belong to the audio thread. */
    void reset() noexcept;
    int32_t process (const abi::Process*) noexcept;

private:
    void render (const abi::Process&, uint32_t start, uint32_t end) noexcept;
    void readInputs (const abi::Process&, uint32_t start, juce::AudioBuffer<float>&) const noexcept;
    void writeOutputs (const abi::Process&, uint32_t start, const juce::AudioBuffer<float>&) const noexcept;

    juce::AudioProcessor& processor;
    ParameterTraffic& traffic;
    const HostLink& host;

    PlayHead playHead;
    juce::AudioBuffer<float> workspace;
    juce::MidiBuffer noMidi;
    uint32_t reportedTailFrames = 0;
    bool active = false;
};
} // namespace clap
