#pragma once

#include "hosting/HostedPlugin.h"
#include "hosts/HostFixtures.h"

#include <dlfcn.h>
#include <optional>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffectx.h>
}

// Hosts that call the built plug-ins straight through their formats' interfaces, and break the formats' rules.

/** The built VST 2.4 as a host drives it that keeps to none of JUCE's habits: through its entry, its dispatcher and its
    process call alone, in whatever order the test calls them, with a clock that may not be there. */
class RawVst2Host
{
public:
    /** Throws std::runtime_error if the file is no VST 2.4 plug-in. */
    explicit RawVst2Host (const juce::File& binary);
    ~RawVst2Host();

    Vst2::VstIntPtr dispatch (int opcode, int index = 0, Vst2::VstIntPtr value = 0, void* pointer = nullptr,
                              float opt = 0);

    /** The processor's own state, as a host's project keeps it. */
    void setState (const juce::MemoryBlock&);

    /** What hosts do before they process: the rate, the block size, a resume and the start of processing. */
    void resume (double sampleRate, int blockSize);
    void suspend();

    /** Processes the buffer in place, in calls of at most longestCall samples. It needs a channel for each input and
        each output. The clock, if there is one, moves on while it plays. */
    void process (juce::AudioBuffer<float>&, int longestCall);

    /** What the host answers when asked for the time: nothing, unlike JUCE's hosting, which always has a clock. */
    std::optional<Vst2::VstTimeInfo> clock;

    /** A clock that stands still at the given tempo, or plays from the start. */
    static Vst2::VstTimeInfo clockAt (double sampleRate, double beatsPerMinute, bool isPlaying);

private:
    static Vst2::VstIntPtr answer (Vst2::AEffect*, int opcode, int index, Vst2::VstIntPtr value, void* pointer,
                                   float opt);

    void* library = nullptr;
    Vst2::AEffect* effect = nullptr;

    JUCE_DECLARE_NON_COPYABLE (RawVst2Host)
};

/** The processor interface of a VST3 that JUCE hosts, which lives as long as the plug-in. */
Steinberg::Vst::IAudioProcessor& audioProcessorOf (HostedPlugin&);

/** A second edit controller of a VST3 that JUCE hosts, made by the plug-in's module and connected to its component as a
    host connects its own, so that it reaches the same parameters. It answers as the plug-in does, where JUCE's hosting
    would put answers of its own in place of the plug-in's refusals. */
class RawVst3Controller
{
public:
    /** Throws std::runtime_error if the module is not loaded or makes no controller for the plug-in. */
    RawVst3Controller (HostedPlugin&, const juce::File& moduleBinary);
    ~RawVst3Controller();

    Steinberg::Vst::IEditController* operator->() const noexcept { return controller; }

    /** The tag of the parameter at that index of the processor's list. */
    Steinberg::Vst::ParamID tagAt (int index) const;

private:
    void* module = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::IConnectionPoint *link = nullptr, *peer = nullptr;

    JUCE_DECLARE_NON_COPYABLE (RawVst3Controller)
};
/** The component of a VST3 that JUCE hosts, which lives as long as the plug-in. */
Steinberg::Vst::IComponent& componentOf (HostedPlugin&);

/** A VST3 process call in the plug-in's layout (a main input, a sidechain and a main output, of two channels each) on
    six channels, in that order, from which the host may leave out the list of input or output buses. */
struct Vst3Call
{
    Vst3Call (float* const* channels, int numSamples, bool withInputs, bool withOutputs);

    Steinberg::Vst::AudioBusBuffers inputs[2] {}, outputs[1] {};
    Steinberg::Vst::ProcessData data;

    JUCE_DECLARE_NON_COPYABLE (Vst3Call)
};

/** The built VST3's module, entered and left as a host on Linux does. */
class Vst3Module
{
public:
    Vst3Module()
    {
        const auto path = shipped ("linux/Halvane.vst3/Contents/x86_64-linux/Halvane.so").getFullPathName();
        handle = dlopen (path.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

        if (handle == nullptr || ! function<bool (void*)> ("ModuleEntry") (handle))
            throw std::runtime_error ("cannot enter the module " + path.toStdString());

        factory = function<Steinberg::IPluginFactory*()> ("GetPluginFactory")();
    }

    ~Vst3Module()
    {
        factory->release();
        function<bool()> ("ModuleExit")();
        dlclose (handle);
    }

    template <typename Signature>
    Signature* function (const char* name) const
    {
        return reinterpret_cast<Signature*> (dlsym (handle, name));
    }

    template <typename Interface>
    Interface* query() const
    {
        void* found = nullptr;
        return factory->queryInterface (Interface::iid, &found) == Steinberg::kResultOk
                   ? static_cast<Interface*> (found)
                   : nullptr;
    }

    void* handle;
    Steinberg::IPluginFactory* factory;

    JUCE_DECLARE_NON_COPYABLE (Vst3Module)
};
