#include "core/SignalChain.h"

#include "core/SafeInput.h"

namespace
{
using Vectors = juce::FloatVectorOperations;

float peakOf (const float* samples, int numSamples) noexcept
{
    const auto range = Vectors::findMinAndMax (samples, numSamples);
    return std::max (-range.getStart(), range.getEnd());
}

/** Raises the peaks that a block has reached so far by those of a piece of it. */
void keepPeaks (std::array<float, numLines>& peaks, StereoBlock piece, bool isStereo) noexcept
{
    peaks[0] = std::max (peaks[0], peakOf (piece.leftChannel, piece.numSamples));
    peaks[1] = std::max (peaks[1], isStereo ? peakOf (piece.rightChannel, piece.numSamples) : 0.0f);
}
} // namespace

void SignalChain::prepare (double newSampleRate, int newMaxBlockSize)
{
    sampleRate = newSampleRate;
    maxBlockSize = newMaxBlockSize;

    for (auto* buffer : { &lfo1Buffer, &lfo2Buffer, &envelopeBuffer, &modulationBuffer, &scratchLeft, &scratchRight })
        buffer->assign ((size_t) maxBlockSize, 0.0f);

    // Fresh memory is really cleared, so that the audio thread is not the first to touch its pages.
    shared.delayBuffer.setNotClear();
    shared.delayBuffer.setSize (numLines, (int) (sampleRate * SharedEngineParts::bufferSeconds));
    shared.regen.prepare (sampleRate);
    shared.diffuser.prepare (sampleRate);

    // The parameters have been applied: each line starts at its setting, in samples of this rate.
    for (auto* algorithm : algorithms)
    {
        algorithm->prepare (sampleRate);
        algorithm->reset();
        algorithm->settle();
    }

    for (auto* block : std::initializer_list<HLVProcessor*> { &inputGain, &outputGain, &inputBalancePanner,
                                                              &wetBalancePanner, &delay1Panner, &delay2Panner })
        block->prepare (sampleRate);

    lfo1.prepare (sampleRate);
    lfo2.prepare (sampleRate);
    envelopeFollower.prepare (sampleRate);
    dryWetMixer.prepare (sampleRate, maxBlockSize);
    hasPlayed = false;
}

/** What a host sets between preparing and the first block is part of the preparation, and glides no more than what
    it set before. */
void SignalChain::startAtSettings() noexcept
{
    currentAlgorithm->settle();
    shared.diffuser.settle();
    dryWetMixer.settle();
    settleRamps();
}

void SignalChain::reset() noexcept
{
    currentAlgorithm->reset();
    envelopeFollower.reset();
}

void SignalChain::process (Bus input, Bus sidechain, Bus output, int numSamples,
                           const std::optional<Transport>& transport) noexcept
{
    modRouter.copyTo (connections);

    if (! std::exchange (hasPlayed, true))
        startAtSettings();

    const auto listenedTo = isOn (Param::envelopeSidechain) && sidechain.first != nullptr ? sidechain : input;

    report.inputPeaks = report.outputPeaks = {};

    // A host that says nothing of its song sounds as one whose song stands still.
    if (transport && transport->bpm)
        beatsPerMinute = *transport->bpm;

    const auto isPlaying = transport && transport->isPlaying;

    for (int start = 0; start < numSamples; start += maxBlockSize)
    {
        const auto length = std::min (maxBlockSize, numSamples - start);
        followTransport (isPlaying ? transport->ppqPosition : std::nullopt, isPlaying, start);

        renderModulationSources (listenedTo.from (start), length);
        processPiece (input.from (start), output.from (start), length);

        if (! isPlaying) // what is synced keeps moving while the song stands still
            currentAlgorithm->ppqPosition += length * currentAlgorithm->beatsPerSample;
    }

    report.pans = { delay1Panner.getPan(), delay2Panner.getPan() };
    report.headPhases = { multiHeadMode.getHeadPhase (0), multiHeadMode.getHeadPhase (1) };
    report.secondsPerBeat = currentAlgorithm->secondsPerBeat;
}

void SignalChain::followTransport (std::optional<double> ppqPosition, bool isPlaying, int frame) noexcept
{
    auto& algorithm = *currentAlgorithm;
    algorithm.secondsPerBeat = (float) (60.0 / beatsPerMinute);
    algorithm.beatsPerSample = beatsPerMinute / (60.0 * sampleRate);

    if (isPlaying)
        algorithm.ppqPosition = ppqPosition ? *ppqPosition + frame * algorithm.beatsPerSample : 0.0;
}

void SignalChain::renderModulationSources (Bus listenedTo, int numSamples) noexcept
{
    const auto render = [&] (Lfo& lfo, std::vector<float>& out, float ModRouterConnection::*gain)
    {
        const auto isHeard = std::ranges::any_of (connections, [gain] (const auto& c) { return c.*gain != 0.0f; });
        lfo.render (out.data(), numSamples, currentAlgorithm->ppqPosition, currentAlgorithm->beatsPerSample, isHeard);
    };

    render (lfo1, lfo1Buffer, &ModRouterConnection::gain1);
    render (lfo2, lfo2Buffer, &ModRouterConnection::gain2);
    envelopeFollower.render (envelopeBuffer.data(), numSamples, listenedTo.first, listenedTo.second);

    report.sourcesAtStart = { lfo1Buffer[0], lfo2Buffer[0], envelopeBuffer[0] };
    report.lfosAtEnd = { lfo1Buffer[(size_t) numSamples - 1], lfo2Buffer[(size_t) numSamples - 1] };
}

/** A mono output runs as a stereo pair too, without the delay pans and the output level, and is their sum. */
void SignalChain::processPiece (Bus input, Bus output, int numSamples) noexcept
{
    const auto isStereo = output.second != nullptr;
    const StereoBlock block { output.first, isStereo ? output.second : scratchRight.data(), numSamples };

    transformSamples (block.rightChannel, numSamples, safeInput, input.second != nullptr ? input.second : input.first);
    transformSamples (block.leftChannel, numSamples, safeInput, input.first);
    dryWetMixer.pushDrySamples (block);

    processModulated (inputGain, Param::inputLevel, block);
    processModulated (inputBalancePanner, Param::inputBalance, block);
    keepPeaks (report.inputPeaks, block, isStereo);

    currentAlgorithm->process (block, { connections, lfo1Buffer.data(), lfo2Buffer.data(), envelopeBuffer.data() });
    processModulated (wetBalancePanner, Param::wetBalance, block);

    if (isStereo)
    {
        panDelayLines (block);
        processModulated (outputGain, Param::outputLevel, block);
    }

    mix (block);
    keepPeaks (report.outputPeaks, block, isStereo);

    if (! isStereo)
        Vectors::add (block.leftChannel, block.rightChannel, numSamples);
}

/** function (LFO 1, LFO 2, envelope) for each frame, valid until the next call. */
template <typename Function>
const float* SignalChain::mapSources (Function function, int numSamples) noexcept
{
    auto* out = modulationBuffer.data();
    transformSamples (out, numSamples, function, lfo1Buffer.data(), lfo2Buffer.data(), envelopeBuffer.data());
    return out;
}

/** Null when the destination has no connection. */
const float* SignalChain::generateModVector (Param destination, int numSamples) noexcept
{
    if (const auto* connection = connections.find (destination))
        return mapSources ([gains = *connection] (auto... sources) { return gains.amount (sources...); }, numSamples);

    return nullptr;
}

void SignalChain::processModulated (HLVProcessor& processor, Param destination, StereoBlock block) noexcept
{
    if (const auto* modulation = generateModVector (destination, block.numSamples))
        processor.processWithModulation (block, modulation);
    else
        processor.process (block);
}

/** Each line is a mono signal, which is placed between both outputs. */
void SignalChain::panDelayLines (StereoBlock block) noexcept
{
    const StereoBlock line1 { scratchLeft.data(), scratchRight.data(), block.numSamples };
    Vectors::copy (line1.leftChannel, block.leftChannel, block.numSamples);
    Vectors::copy (line1.rightChannel, block.leftChannel, block.numSamples);
    Vectors::copy (block.leftChannel, block.rightChannel, block.numSamples);

    panDelayLine (delay1Panner, Param::delay1Pan, line1);
    panDelayLine (delay2Panner, Param::delay2Pan, block);

    Vectors::add (block.leftChannel, line1.leftChannel, block.numSamples);
    Vectors::add (block.rightChannel, line1.rightChannel, block.numSamples);
}

void SignalChain::panDelayLine (HLVPanner& panner, Param destination, StereoBlock block) noexcept
{
    if (const auto* pans = generatePanningVector (destination, block.numSamples))
        return panner.processWithPans (block, pans);

    panner.setParameter (plainValues[destination] * values[Param::width]);
    panner.process (block);
}

/** A line's modulated pan, scaled by the modulated width. Null when neither has a connection. */
const float* SignalChain::generatePanningVector (Param destination, int numSamples) noexcept
{
    const auto *toPan = connections.find (destination), *toWidth = connections.find (Param::width);

    if (toPan == nullptr && toWidth == nullptr)
        return nullptr;

    const auto panGains = toPan != nullptr ? *toPan : ModRouterConnection {};
    const auto widthGains = toWidth != nullptr ? *toWidth : ModRouterConnection {};
    const auto pan = plainValues[destination], width = values[Param::width];

    const auto scaledPan = [=] (auto... sources)
    { return (panGains.amount (sources...) + pan) * clamp (widthGains.amount (sources...) + width, 0.0f, 1.0f); };

    return mapSources (scaledPan, numSamples);
}

void SignalChain::mix (StereoBlock block) noexcept
{
    if (const auto* modulation = generateModVector (Param::mix, block.numSamples))
        dryWetMixer.mixWetSamples (block, modulation);
    else
        dryWetMixer.mixWetSamples (block);
}
