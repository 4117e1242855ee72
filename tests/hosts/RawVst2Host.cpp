/*
 * Loads a VST2 binary through its C entry point and drives it as a host would, with the opcodes
 * sent through dispatch. The effect's user field leads from the static callback answer back to the
 * host object, and so to the clock that the plug-in asks for. Calls to process belong between
 * resume and suspend; each one cuts the audio into pieces and moves a playing clock on after every
 * piece.
 */
#include "hosts/RawVst2Host.h"

#include <dlfcn.h>
#include <stdexcept>

RawVst2Host::RawVst2Host (const juce::File& binary)
{
    using Entry = Vst2::AEffect* (*) (Vst2::audioMasterCallback);
    library = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = library != nullptr ? reinterpret_cast<Entry> (dlsym (library, "VSTPluginMain")) : nullptr;
    effect = entry != nullptr ? entry (&answer) : nullptr;

    if (effect == nullptr || effect->magic != Vst2::kEffectMagic)
    {
        // The destructor does not run when a constructor throws, so the library has to be closed
        // here.
        if (library != nullptr)
            dlclose (library);

        throw std::runtime_error ("cannot load the plug-in " + binary.getFullPathName().toStdString());
    }

    // Set before effOpen, so that answer can find this host if the plug-in calls back while it
    // opens.
    effect->user = this;
    dispatch (Vst2::effOpen);
}

RawVst2Host::~RawVst2Host()
{
    dispatch (Vst2::effClose);
    dlclose (library);
}

Vst2::VstIntPtr RawVst2Host::dispatch (int opcode, int index, Vst2::VstIntPtr value, void* pointer, float opt)
{
    return effect->dispatcher (effect, opcode, index, value, pointer, opt);
}

void RawVst2Host::setState (const juce::MemoryBlock& state)
{
    constexpr int wholeBank = 0;
    dispatch (Vst2::effSetChunk, wholeBank, (Vst2::VstIntPtr) state.getSize(), const_cast<void*> (state.getData()));
}

void RawVst2Host::resume (double sampleRate, int blockSize)
{
    // Rate and block size go in before the plug-in is switched on. suspend undoes the last two
    // steps in reverse order.
    dispatch (Vst2::effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    dispatch (Vst2::effSetBlockSize, 0, blockSize);
    dispatch (Vst2::effMainsChanged, 0, 1);
    dispatch (Vst2::effStartProcess);
}

void RawVst2Host::suspend()
{
    dispatch (Vst2::effStopProcess);
    dispatch (Vst2::effMainsChanged, 0, 0);
}

void RawVst2Host::process (juce::AudioBuffer<float>& audio, int longestCall)
{
    jassert (audio.getNumChannels() >= std::max (effect->numInputs, effect->numOutputs));

    // longestCall must be above 0, or start would not advance. With 1000 samples and a longestCall
    // of 512, the calls get 512 and 488.
    for (int start = 0; start < audio.getNumSamples(); start += longestCall)
    {
        const auto length = std::min (longestCall, audio.getNumSamples() - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
        auto** channels = const_cast<float**> (block.getArrayOfWritePointers()); // in place, as hosts may
        effect->processReplacing (effect, channels, channels, length);

        if (clock && (clock->flags & Vst2::kVstTransportPlaying) != 0)
        {
            clock->samplePos += length;
            // At 48000 Hz and a tempo of 120, 24000 samples add 24000 / 48000 * 120 / 60 = 1 beat.
            clock->ppqPos += length / clock->sampleRate * clock->tempo / 60.0;
        }
    }
}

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

Vst2::VstIntPtr RawVst2Host::answer (Vst2::AEffect* effect, int opcode, int, Vst2::VstIntPtr, void*, float)
{
    // A plug-in may call back from within its entry function, before there is an effect to pass,
    // so a null one has to be answered too.
    auto* host = effect != nullptr ? static_cast<RawVst2Host*> (effect->user) : nullptr;

    switch (opcode)
    {
        case Vst2::audioMasterVersion: return 2400;
        case Vst2::audioMasterGetTime: return host != nullptr && host->clock ? (Vst2::VstIntPtr) & *host->clock : 0;
        default: return 0;
    }
}
