#pragma once

#include "clap/Gui.h"
#include "clap/MessagePump.h"
#include "clap/Ports.h"
#include "clap/Renderer.h"
#include "clap/State.h"

namespace clap
{
using ProcessorFactory = std::function<std::unique_ptr<juce::AudioProcessor>()>;

/** One instance between the host's init and destroy: the processor, and the parts that each show one side of it to the
    host. JUCE runs for as long as any instance does, with the host's main thread for its message thread. */
struct Client
{
    Client (const abi::Host& hostRecord, const ProcessorFactory& createProcessor)
        : host (hostRecord), processor (createProcessor())
    {
    }

    void onMainThread()
    {
#if JUCE_LINUX
        pump.onMainThread();
#endif
        state.onMainThread();
        traffic.onMainThread();
    }

    const juce::ScopedJuceInitialiser_GUI framework;
    const HostLink host;
    const std::unique_ptr<juce::AudioProcessor> processor;

    Ports ports { *processor };
    ParameterList parameters { *processor };
    ParameterTraffic traffic { *processor, parameters, host };
    Renderer renderer { *processor, traffic, host };
    State state { *processor, traffic, host };
    Gui gui { *processor, host };
#if JUCE_LINUX
    MessagePump pump { host };
#endif
};

/** The record by which a host drives a new instance; its destroy function frees it. The processor is not made until
    the host calls init, on its main thread. */
const abi::Plugin* createPlugin (const abi::Descriptor&, const abi::Host&, ProcessorFactory);
} // namespace clap
