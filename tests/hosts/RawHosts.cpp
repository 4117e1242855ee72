/*
 * Drives the built plug-ins through their binary interfaces, without a hosting layer to smooth
 * over unusual calls. The VST 2.4 host loads the library, opens the effect and passes everything
 * through its dispatcher and process call; process moves the clock on, and the plug-in reads that
 * same clock through the answer callback. For VST3, the helpers fetch interfaces from a plug-in
 * that JUCE already hosts, a second controller is made from the loaded module and linked to its
 * component, and Vst3Call lays out the buffers of one process call. What is borrowed from the
 * hosted plug-in must not outlive it.
 */
#include "hosts/RawHosts.h"

#include <dlfcn.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <stdexcept>

RawVst2Host::RawVst2Host (const juce::File& binary)
{
    using Entry = Vst2::AEffect* (*) (Vst2::audioMasterCallback);
    // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a test, and
    // RTLD_LOCAL keeps the library's symbols from serving others loaded later.
    library = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = library != nullptr ? reinterpret_cast<Entry> (dlsym (library, "VSTPluginMain")) : nullptr;
    // The plug-in may already call answer from inside its entry, before there is an effect to
    // identify the host by.
    effect = entry != nullptr ? entry (&answer) : nullptr;

    if (effect == nullptr || effect->magic != Vst2::kEffectMagic)
    {
        // The destructor does not run for a constructor that throws, so the library has to be
        // closed here.
        if (library != nullptr)
            dlclose (library);

        throw std::runtime_error ("cannot load the plug-in " + binary.getFullPathName().toStdString());
    }

    // Set before opening, so that callbacks made during effOpen find this host and its clock.
    effect->user = this;
    dispatch (Vst2::effOpen);
}

// Closing ends the effect's life, so nothing may be dispatched after it, and the library must stay
// loaded until that call has returned. Processing is not stopped here; a test that wants that
// calls suspend first.
RawVst2Host::~RawVst2Host()
{
    dispatch (Vst2::effClose);
    dlclose (library);
}

Vst2::VstIntPtr RawVst2Host::dispatch (int opcode, int index, Vst2::VstIntPtr value, void* pointer, float opt)
{
    return effect->dispatcher (effect, opcode, index, value, pointer, opt);
}

// The byte count travels as the value and the data as the pointer. The block stays the caller's,
// and the cast only fits the dispatcher's signature.
void RawVst2Host::setState (const juce::MemoryBlock& state)
{
    constexpr int wholeBank = 0;
    dispatch (Vst2::effSetChunk, wholeBank, (Vst2::VstIntPtr) state.getSize(), const_cast<void*> (state.getData()));
}

// The rate travels in the float argument and the block size in the integer value. Both are sent
// before the effect is switched on, so that it can prepare with them.
void RawVst2Host::resume (double sampleRate, int blockSize)
{
    dispatch (Vst2::effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    dispatch (Vst2::effSetBlockSize, 0, blockSize);
    dispatch (Vst2::effMainsChanged, 0, 1);
    dispatch (Vst2::effStartProcess);
}

// Undoes resume in reverse: processing stops before the effect is switched off.
void RawVst2Host::suspend()
{
    dispatch (Vst2::effStopProcess);
    dispatch (Vst2::effMainsChanged, 0, 0);
}

// longestCall must be positive, or the loop would not advance. It is not held to the block size
// given to resume, so a test can exceed that on purpose. With 1000 samples and 480, the calls are
// 480, 480 and 40 long.
void RawVst2Host::process (juce::AudioBuffer<float>& audio, int longestCall)
{
    jassert (audio.getNumChannels() >= std::max (effect->numInputs, effect->numOutputs));

    for (int start = 0; start < audio.getNumSamples(); start += longestCall)
    {
        const auto length = std::min (longestCall, audio.getNumSamples() - start);
        // Refers to the caller's samples from start onwards without copying them, so the output
        // lands in audio itself.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
        auto** channels = const_cast<float**> (block.getArrayOfWritePointers()); // in place, as hosts may
        effect->processReplacing (effect, channels, channels, length);

        // Moving on after the call means that the plug-in sees the time of each block's first
        // sample. At 48000 Hz and 120 beats a minute, 480 samples add 0.02 quarter notes. The rate
        // is the clock's own, so it should agree with the one given to resume.
        if (clock && (clock->flags & Vst2::kVstTransportPlaying) != 0)
        {
            clock->samplePos += length;
            clock->ppqPos += length / clock->sampleRate * clock->tempo / 60.0;
        }
    }
}

// Value initialisation leaves both positions at zero. Without the playing flag, process does not
// move the clock.
Vst2::VstTimeInfo RawVst2Host::clockAt (double sampleRate, double beatsPerMinute, bool isPlaying)
{
    Vst2::VstTimeInfo time {};
    time.sampleRate = sampleRate;
    time.tempo = beatsPerMinute;
    time.timeSigNumerator = time.timeSigDenominator = 4;
    time.flags = Vst2::kVstTempoValid | Vst2::kVstPpqPosValid | Vst2::kVstTimeSigValid
                 | (isPlaying ? Vst2::kVstTransportPlaying : 0);
    return time;
}

// A plain function pointer carries no object, so the host is found through the effect's user
// field, and both may still be null early on. The time is handed out as the address of the clock's
// own storage, valid only while the clock is set; 0 means that there is none.
Vst2::VstIntPtr RawVst2Host::answer (Vst2::AEffect* effect, int opcode, int, Vst2::VstIntPtr, void*, float)
{
    auto* host = effect != nullptr ? static_cast<RawVst2Host*> (effect->user) : nullptr;

    switch (opcode)
    {
        case Vst2::audioMasterVersion: return 2400;
        case Vst2::audioMasterGetTime: return host != nullptr && host->clock ? (Vst2::VstIntPtr) & *host->clock : 0;
        default: return 0;
    }
}

//==============================================================================
Steinberg::Vst::IAudioProcessor& audioProcessorOf (HostedPlugin& plugin)
{
    using namespace Steinberg;

    // JUCE calls this visitor method only for a VST3, so for another format the pointer stays null
    // and the function throws.
    struct Finder : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override
        {
            void* found = nullptr;
            auto* component = reinterpret_cast<FUnknown*> (client.getIComponentPtr());

            if (component->queryInterface (Vst::IAudioProcessor::iid, &found) == kResultOk)
                processor = static_cast<Vst::IAudioProcessor*> (found);
        }

        Vst::IAudioProcessor* processor = nullptr;
    } finder;

    plugin->getExtensions (finder);

    if (finder.processor == nullptr)
        throw std::runtime_error ("the VST3 has no processor");

    finder.processor->release(); // the component holds it as long as the plug-in lives
    return *finder.processor;
}

Steinberg::Vst::IComponent& componentOf (HostedPlugin& plugin)
{
    struct Finder : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override
        {
            // Borrowed without adding a reference, so there is nothing to release.
            component = reinterpret_cast<Steinberg::Vst::IComponent*> (client.getIComponentPtr());
        }

        Steinberg::Vst::IComponent* component = nullptr;
    } finder;

    plugin->getExtensions (finder);

    if (finder.component == nullptr)
        throw std::runtime_error ("the VST3 has no component");

    return *finder.component;
}

RawVst3Controller::RawVst3Controller (HostedPlugin& plugin, const juce::File& moduleBinary)
{
    using namespace Steinberg;

    auto& component = componentOf (plugin);
    // RTLD_NOLOAD gives a handle only if the module is already loaded, so the controller comes
    // from the same copy that JUCE uses. It still counts as an opening, which the destructor
    // balances.
    module = dlopen (moduleBinary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_NOLOAD);
    using GetFactory = IPluginFactory* (*) ();
    const auto getFactory =
        module != nullptr ? reinterpret_cast<GetFactory> (dlsym (module, "GetPluginFactory")) : nullptr;

    TUID controllerClass {};
    void* made = nullptr;
    void* componentLink = nullptr;

    // The checks run from left to right, so a missing factory function is never called. The
    // instance is asked for as an IEditController, which is what makes the later cast from void*
    // valid.
    if (getFactory == nullptr || component.getControllerClassId (controllerClass) != kResultOk
        || getFactory()->createInstance (controllerClass, Vst::IEditController_iid, &made) != kResultOk)
    {
        if (module != nullptr)
            dlclose (module);

        throw std::runtime_error ("no controller for the VST3 in " + moduleBinary.getFullPathName().toStdString());
    }

    controller = static_cast<Vst::IEditController*> (made);
    controller->initialize (nullptr);

    // If either side offers no connection point, link stays null and the controller works
    // unconnected.
    if (controller->queryInterface (Vst::IConnectionPoint::iid, &made) == kResultOk
        && component.queryInterface (Vst::IConnectionPoint::iid, &componentLink) == kResultOk)
    {
        link = static_cast<Vst::IConnectionPoint*> (made);
        peer = static_cast<Vst::IConnectionPoint*> (componentLink);
        peer->release(); // the component lives as long as the plug-in
        // Only the controller is told of its peer; this host makes no connect call on the
        // component.
        link->connect (peer);
    }
}

// The link is cut while both ends still exist, and the module is closed last because the
// controller's code lives in it. The hosted plug-in has to outlive this object, since peer is
// borrowed from it.
RawVst3Controller::~RawVst3Controller()
{
    if (link != nullptr)
    {
        link->disconnect (peer);
        link->release();
    }

    controller->terminate();
    controller->release();
    dlclose (module);
}

// The index is a place in the list, while the tag is the identifier that other controller calls
// take, and the two need not be equal.
Steinberg::Vst::ParamID RawVst3Controller::tagAt (int index) const
{
    Steinberg::Vst::ParameterInfo info {};

    if (controller->getParameterInfo (index, info) != Steinberg::kResultOk)
        throw std::runtime_error ("the VST3 has no parameter at " + std::to_string (index));

    return info.id;
}

Vst3Call::Vst3Call (float* const* channels, int numSamples, bool withInputs, bool withOutputs)
{
    using namespace Steinberg;
    auto** writable = const_cast<float**> (channels);

    // Each bus points at two entries of the caller's array: 0 and 1 for the main input, 2 and 3
    // for the sidechain, 4 and 5 for the output. The array is not copied, so it must last as long
    // as this object is used.
    for (auto* bus : { &inputs[0], &inputs[1], &outputs[0] })
    {
        bus->numChannels = 2;
        bus->channelBuffers32 = writable;
        writable += 2;
    }

    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    // The counts stay at 2 and 1 even when a list is left out, so the plug-in meets a null pointer
    // beside a count that is not zero.
    data.numInputs = 2;
    data.numOutputs = 1;
    data.inputs = withInputs ? inputs : nullptr;
    data.outputs = withOutputs ? outputs : nullptr;
}
