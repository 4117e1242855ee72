#include "clap/Renderer.h"

#include <span>

namespace clap
{
namespace
{
/** Some hosts announce the largest number there is for "any length". Longer blocks are rendered in pieces. */
constexpr uint32_t maxWorkspaceFrames = 1 << 16;

/** Calls visit (channel in the processor's buffer, host's samples) for each channel that the host has supplied; hosts
    do leave out a sidechain that is not connected. */
void forEachChannel (const juce::AudioProcessor& processor, bool isInput, std::span<const abi::AudioBuffer> ports,
                     auto visit)
{
    for (int bus = 0; bus < std::min (processor.getBusCount (isInput), (int) ports.size()); ++bus)
    {
        const auto& port = ports[(size_t) bus];
        const auto numSupplied = port.data32 != nullptr ? (int) port.numChannels : 0;

        for (int channel = 0; channel < std::min (processor.getChannelCountOfBus (isInput, bus), numSupplied);
             ++channel)
            if (auto* samples = port.data32[channel])
                visit (processor.getChannelIndexInProcessBlockBuffer (isInput, bus, channel), samples);
    }
}
} // namespace

Renderer::Renderer (juce::AudioProcessor& processorToRun, ParameterTraffic& parameterTraffic, const HostLink& link)
    : processor (processorToRun), traffic (parameterTraffic), host (link)
{
    processor.setPlayHead (&playHead);
}

Renderer::~Renderer() { processor.setPlayHead (nullptr); }

bool Renderer::activate (double sampleRate, uint32_t, uint32_t maxFrames)
{
    if (! std::isfinite (sampleRate) || sampleRate <= 0.0 || maxFrames == 0)
        return false;

    const auto blockSize = (int) std::min (maxFrames, maxWorkspaceFrames);
    workspace.setSize (std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()),
                       blockSize);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    reportedTailFrames = getTailFrames(); // the host asks for it after activating
    active = true;
    return true;
}

void Renderer::deactivate()
{
    active = false;
    processor.releaseResources();
}

uint32_t Renderer::getTailFrames() const noexcept
{
    const auto frames = std::ceil (processor.getTailLengthSeconds() * processor.getSampleRate());
    return frames < abi::PluginTail::endless ? (uint32_t) frames : abi::PluginTail::endless;
}

void Renderer::reset() noexcept { processor.reset(); }

int32_t Renderer::process (const abi::Process* block) noexcept
{
    const auto& events = *block->inEvents;
    uint32_t position = 0;

    playHead.set (block->transport);
    traffic.report (*block->outEvents, 0);

    for (uint32_t i = 0, numEvents = events.size (&events); i < numEvents; ++i)
    {
        const auto& event = *events.get (&events, i);
        const auto time = std::clamp (event.time, position, std::max (block->numFrames, 1u) - 1);
        render (*block, std::exchange (position, time), time);

        if (event.is (abi::EventHeader::transport))
            playHead.set (reinterpret_cast<const abi::TransportEvent*> (&event));
        else
            traffic.apply (event);
    }

    // What the host's events have set off is reported after the last of them, so that none is contradicted.
    traffic.report (*block->outEvents, position);
    render (*block, position, block->numFrames);

    for (auto& port : std::span (block->outputs, block->numOutputs))
        port.constantMask = 0;

    // The events or the processor itself may have changed the tail.
    if (const auto frames = getTailFrames(); std::exchange (reportedTailFrames, frames) != frames)
        host.tailChanged();

    return abi::Process::statusContinue;
}

void Renderer::render (const abi::Process& block, uint32_t start, uint32_t end) noexcept
{
    while (start < end)
    {
        const auto length = (int) std::min (end - start, (uint32_t) workspace.getNumSamples());
        juce::AudioBuffer<float> buffer (workspace.getArrayOfWritePointers(), workspace.getNumChannels(), length);
        readInputs (block, start, buffer);

        // Others hold the lock only to begin or end a suspension, so a busy lock means silence as well.
        if (const juce::ScopedTryLock lock (processor.getCallbackLock()); lock.isLocked() && ! processor.isSuspended())
            processor.processBlock (buffer, noMidi);
        else
            buffer.clear();

        writeOutputs (block, start, buffer);
        playHead.advance (length / processor.getSampleRate());
        start += (uint32_t) length;
    }
}

void Renderer::readInputs (const abi::Process& block, uint32_t start, juce::AudioBuffer<float>& buffer) const noexcept
{
    buffer.clear();
    forEachChannel (processor, true, { block.inputs, block.numInputs },
                    [&] (int channel, const float* samples)
                    { std::copy_n (samples + start, buffer.getNumSamples(), buffer.getWritePointer (channel)); });
}

void Renderer::writeOutputs (const abi::Process& block, uint32_t start,
                             const juce::AudioBuffer<float>& buffer) const noexcept
{
    forEachChannel (processor, false, { block.outputs, block.numOutputs },
                    [&] (int channel, float* samples)
                    { std::copy_n (buffer.getReadPointer (channel), buffer.getNumSamples(), samples + start); });
}
} // namespace clap
