// Spliced into the body of JUCE's JuceVSTWrapper, in the mended copy of its VST 2.4 client, before processReplacing.
// It uses the wrapper's vstEffect and internalProcessReplacing, and the preparedBlockSize and samplesIntoCall that the
// mend adds.

/** Silence for a call that cannot be cut: one of fewer than no samples, while suspended, or with more channels than
    fit. */
template <typename FloatType>
void processInPieces (FloatType** inputs, FloatType** outputs, int32 numSamples, VstTempBuffers<FloatType>& tmpBuffers)
{
    const auto most = preparedBlockSize;
    const auto numIns = (size_t) jmax (0, vstEffect.numInputs), numOuts = (size_t) jmax (0, vstEffect.numOutputs);
    halvane::PieceChannels<FloatType> channels;

    if (numSamples < 0 || most < 1 || ! channels.fit (numIns + numOuts))
    {
        for (size_t i = 0; outputs != nullptr && numSamples > 0 && i < numOuts; ++i)
            if (outputs[i] != nullptr)
                FloatVectorOperations::clear (outputs[i], numSamples);

        return;
    }

    for (int32 start = 0; start < numSamples; start += most)
    {
        channels.clear();
        auto** in = channels.movedOn (inputs, numIns, start);
        auto** out = channels.movedOn (outputs, numOuts, start);
        samplesIntoCall = start;
        internalProcessReplacing (in, out, jmin (most, numSamples - start), tmpBuffers);
    }

    samplesIntoCall = 0;
}
