/*
 * Sets up the process once for the fuzz targets and gives them a shared rig and a check that plays
 * and saves. A broken expectation aborts, which the fuzzer records as a crash with its input.
 */
#include "fuzz/Fuzzing.h"

#include "core/GuardedXml.h"
#include "support/TemporaryHome.h"

juce::AudioProcessorEditor* HalvaneAudioProcessor::createEditor() { return nullptr; } // no editor is linked

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Static, so that it outlives this call and still serves the inputs that follow.
    static const TemporaryHome home;
    juce::MessageManager::getInstance();
    return 0;
}

void require (bool condition, const char* expectation)
{
    if (! condition)
    {
        std::fprintf (stderr, "Expected that %s\n", expectation);
        std::abort();
    }
}

Rig& getRig()
{
    static Rig rig;
    rig.sampleRate = 8000.0; // so low that short echoes return within a few blocks
    rig.blockSize = 128;
    return rig;
}

void playAndSave()
{
    // Four blocks of 128 samples, 64 ms at 8000 Hz, made once and played for each accepted input.
    static const auto input = Audio::noise (4 * getRig().blockSize);
    require (getRig().render (input).isFinite(), "the output is finite");

    const auto state = getRig().saveState();
    const auto saved = parseGuardedHostState (state.getData(), (int) state.getSize());
    require (HalvaneAudioProcessor::isLoadableState (saved.get()), "the saved state can be loaded");
}
