#pragma once

#include "core/PendingChanges.h"
#include "core/PresetFolder.h"
#include "engine/HLVSPModRouter.h"

#include <juce_audio_processors/juce_audio_processors.h>

class SignalChain;

/** The plug-in as hosts and the editor see it: buses, parameters, state and readouts. The sound is made by its
    SignalChain.

    The chain has one owner at a time: the audio thread, or whoever holds a ScopedSuspension. A parameter change, on
    whatever thread, only leaves a mark that the owner applies before the next block. Unless a comment says otherwise,
    everything public here may be used from any thread.
*/
class HalvaneAudioProcessor final : public juce::AudioProcessor,
                                    private juce::AudioProcessorValueTreeState::Listener,
                                    private juce::Timer
{
public:
    explicit HalvaneAudioProcessor (const juce::File& presetFolderToUse = getDefaultPresetFolder());
    ~HalvaneAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "Halvane"; }

    /** How long the echoes can ring after the input stops: the delay buffer's length, or for ever while Loop holds
        them. */
    double getTailLengthSeconds() const override;

    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override; // defined beside the editor

    bool isBusesLayoutSupported (const BusesLayout&) const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}

    /** Forgets all signal history before the next block. Real-time safe. */
    void reset() override { resetRequested = true; }

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    //==============================================================================
    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Replaces the element's tag, attributes and children with the name, the parameters and the connections. */
    void saveStateToXML (juce::XmlElement&) const;

    /** Whether loadStateFromXML() would accept the element. */
    static bool isLoadableState (const juce::XmlElement*);

    /** These three return false, and have changed nothing, when they fail. */
    bool loadStateFromXML (const juce::XmlElement*);
    bool setStateFromFile (const juce::File&);
    bool saveStateToFile (const juce::File&);

    /** Writes a state as the preset of that file, named after it, without loading it. */
    static bool writePresetFile (juce::XmlElement state, const juce::File&);

    juce::String getPresetName() const;

    /** Stores the editor's size and rendering mode for the next instance. */
    void saveGlobals() const;

    //==============================================================================
    juce::RangedAudioParameter& parameter (Param id) const noexcept { return *parameters[id]; }

    /** A parameter's value in its own unit. */
    float getPlainValue (Param id) const noexcept { return parameter (id).convertFrom0to1 (parameter (id).getValue()); }

    Algorithm getAlgorithm() const noexcept { return selectedAlgorithm.load (std::memory_order_relaxed); }

    /** A line's delay in seconds, without modulation. Also right while the host runs no audio. */
    float getDelayTime (int line) const noexcept;

    /** A speed or pitch as the current algorithm's Quantize snaps it; 0 if the algorithm has no Quantize. */
    float getQuantizedSpeedOrPitch (Param) const noexcept;

    /** The phases (0 to 1) of each line's first head. Writes nothing unless Multi-Head is the algorithm. */
    void getMultiHeadReadout (float& phase1, float& phase2) const noexcept;

    /** The first of the modulation destinations that an algorithm offers. */
    Param getDefaultModTarget (Algorithm) const noexcept;

    void setModGain (ModSource, Param destination, float gain);
    float getModGain (Param destination, ModSource) const noexcept;

    /** How far modulation moves a parameter now, -1 to 1. For the two delay pans, the effective pan. */
    float getModulationReadout (Param) const noexcept;

    /** A source's value at the start of the latest block; the envelope is limited to 0..1. */
    float getModSourceValue (ModSource) const noexcept;

    //==============================================================================
    static constexpr auto stateTag = "Halvane";

    const juce::File presetFolder;
    juce::AudioProcessorValueTreeState parameterTree;

    /** The latest block's peaks: 0 at -60 dB and below, 1 at 0 dB and above. */
    std::atomic<float> inputMeterLeft { 0.0f }, inputMeterRight { 0.0f };
    std::atomic<float> outputMeterLeft { 0.0f }, outputMeterRight { 0.0f };

    std::atomic<float> uiWidth { 900.0f }, uiHeight { 450.0f };
    std::atomic<bool> openGLmode { true };

    /** While set, a load keeps the current Mix. */
    std::atomic<bool> mixLock { false };

    /** Kept for the editor between its openings. Message thread only. */
    int currentPresetIndex = 0, panelIndex = 2;
    bool modPanelOpen = false;

private:
    class ScopedSuspension;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void noteChange (Param, float plainValue);
    void switchLoopOff();
    void timerCallback() override;
    void applyPendingChanges() noexcept;
    void publishReadouts() noexcept;

    void loadParameters (const juce::XmlElement&);
    void loadGlobals();
    void takeEditorSize (const juce::XmlElement&);
    void setPresetName (const juce::String&);

    /** What the audio thread last published for the editor. */
    struct Readouts
    {
        std::array<std::atomic<float>, allModSources.size()> sourcesAtStart {};
        std::array<std::atomic<float>, numLines> lfosAtEnd {}, pans {}, headPhases {};
        std::atomic<float> secondsPerBeat { 0.5f };
    };

    ParameterArray<juce::RangedAudioParameter*> parameters {};
    std::atomic<Algorithm> selectedAlgorithm { Algorithm::multiTap };
    PendingChanges pendingChanges;
    std::atomic<bool> resetRequested { false }, loopNeedsAnnouncing { false };
    ModRouter modRouter;
    std::unique_ptr<SignalChain> chain;
    Readouts readouts;
    double announcedTail = 0.0; // message thread

    juce::CriticalSection stateLock; // keeps loads, saves and prepare apart; never taken by the audio thread
    juce::CriticalSection nameLock;
    juce::String presetName { "init" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalvaneAudioProcessor)
};
