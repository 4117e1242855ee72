#pragma once

#include "core/EnvelopeFollower.h"
#include "core/Lfo.h"
#include "core/Transport.h"
#include "engine/HLVAlgo01.h"
#include "engine/HLVAlgo02.h"
#include "engine/HLVAlgo03.h"
#include "engine/HLVAlgo04.h"
#include "engine/HLVAlgo05.h"
#include "engine/HLVAlgo06.h"
#include "engine/HLVBlocks.h"
#include "engine/HLVDryWetMixer.h"

/** Everything that makes the sound: the modulation sources, and the levels, pans and mix around the current algorithm.
    It belongs to one thread at a time, and only prepare() allocates.
*/
class SignalChain
{
public:
    /** One or two channels of the host's buffer. */
    struct Bus
    {
        float* first = nullptr;  // null for a disabled bus
        float* second = nullptr; // null for a mono bus

        Bus from (int frame) const noexcept
        {
            return { first != nullptr ? first + frame : nullptr, second != nullptr ? second + frame : nullptr };
        }
    };

    /** What the editor shows of the latest block. Peaks are linear. */
    struct Report
    {
        std::array<float, numLines> inputPeaks {}, outputPeaks {}, pans {}, headPhases {}, lfosAtEnd {};
        std::array<float, allModSources.size()> sourcesAtStart {};
        float secondsPerBeat = 0.5f;
    };

    explicit SignalChain (const ModRouter& router) noexcept : modRouter (router) {}

    void prepare (double newSampleRate, int newMaxBlockSize);
    bool isPrepared() const noexcept { return maxBlockSize > 0; }

    /** Forgets all signal history. */
    void reset() noexcept;

    /** The output shares its first channel with the input, and may share its second with the input or the sidechain.
        A block of any length gives what blocks of the announced size would.
    */
    void process (Bus input, Bus sidechain, Bus output, int numSamples, const std::optional<Transport>&) noexcept;

    /** Algorithm, Sync 1 and Sync 2 always switch, and so clear the echoes. */
    void handleParameterChange (Param, float normalisedValue, float plainValue) noexcept;

    /** Returns every setting that the router's connections have moved to its own value. */
    void endModulation() noexcept;

    /** Lets the levels, balances and the regen jump to their settings. */
    void settleRamps() noexcept;

    const Report& getReport() const noexcept { return report; }
    std::span<const Param> getModTargets (Algorithm index) const noexcept
    {
        return algorithms[(size_t) index]->modTargets;
    }

private:
    /** The song's position is that of the block's start, or none where the host gives none. */
    void followTransport (std::optional<double> ppqPosition, bool isPlaying, int frame) noexcept;
    void renderModulationSources (Bus listenedTo, int numSamples) noexcept;
    void processPiece (Bus input, Bus output, int numSamples) noexcept;
    void processModulated (HLVProcessor&, Param destination, StereoBlock) noexcept;
    void panDelayLines (StereoBlock) noexcept;
    void panDelayLine (HLVPanner&, Param destination, StereoBlock) noexcept;
    void mix (StereoBlock) noexcept;
    const float* generateModVector (Param destination, int numSamples) noexcept;
    const float* generatePanningVector (Param destination, int numSamples) noexcept;

    template <typename Function>
    const float* mapSources (Function, int numSamples) noexcept;

    void startAtSettings() noexcept;
    void handOver (Param) noexcept;
    void switchAlgorithm (Algorithm) noexcept;
    void switchSync (Param time) noexcept;
    void handleModulatorChange (Param, float plainValue) noexcept;
    void handleLevelChange (Param, float plainValue) noexcept;
    void updateCompensation() noexcept;
    bool isOn (Param id) const noexcept { return values[id] > 0.5f; }

    const ModRouter& modRouter;
    ConnectionList connections; // the router as this block sees it
    ParameterArray<float> values {}, plainValues {};
    double sampleRate = 48000.0;
    double beatsPerMinute = 120.0; // the last tempo that the host gave
    int maxBlockSize = 0;
    bool hasPlayed = false; // since prepare()
    Report report;

    Lfo lfo1, lfo2;
    EnvelopeFollower envelopeFollower;
    std::vector<float> lfo1Buffer, lfo2Buffer, envelopeBuffer, modulationBuffer;
    std::vector<float> scratchLeft, scratchRight;

    HLVGain inputGain, outputGain;
    HLVPanner inputBalancePanner, wetBalancePanner, delay1Panner, delay2Panner;
    HLVDryWetMixer dryWetMixer { MixingRule::sin3dB };

    SharedEngineParts shared;
    HLVMode_Stereo stereoMode { shared };
    HLVMode_Reverse reverseMode { shared };
    HLVMode_Varispeed varispeedMode { shared };
    HLVMode_MultiTap multiTapMode { shared };
    HLVMode_MultiHead multiHeadMode { shared };
    HLVMode_Granular granularMode { shared };

    const std::array<HLVAlgorithm*, numAlgorithms> algorithms { &stereoMode,   &reverseMode,   &varispeedMode,
                                                                &multiTapMode, &multiHeadMode, &granularMode };
    HLVAlgorithm* currentAlgorithm = &multiTapMode;

    JUCE_DECLARE_NON_COPYABLE (SignalChain)
};
