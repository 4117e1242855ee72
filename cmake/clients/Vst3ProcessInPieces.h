// Spliced into the body of JUCE's JuceVST3Component, in the mended copy of its VST3 client, before processAudio. It
// uses the component's processContext and processAudio, and the preparedBlockSize that the mend adds.

/** A call longer than the buffers were prepared for goes in pieces. False, with the outputs cleared, for a call that
    cannot be cut: one of fewer than no samples, before any preparation, with more channels than fit, or without the
    list of buses that it counts. */
template <typename FloatType>
bool processInPieces (Vst::ProcessData& data)
{
    const auto most = preparedBlockSize;
    const auto hasItsBuses =
        (data.numInputs <= 0 || data.inputs != nullptr) && (data.numOutputs <= 0 || data.outputs != nullptr);

    if (hasItsBuses && 0 <= data.numSamples && data.numSamples <= most)
    {
        processAudio<FloatType> (data);
        return true;
    }

    halvane::Vst3Pieces<FloatType> pieces (data);

    if (! hasItsBuses || data.numSamples < 0 || most < 1 || ! pieces.fit())
    {
        pieces.clearOutputs (data);
        return false;
    }

    // Each piece's position is worked out from the call's, as sums of the pieces' lengths would drift from it.
    const auto callStart = processContext;

    for (int start = 0; start < data.numSamples; start += most)
    {
        processContext = callStart;
        halvane::moveOn (processContext, start);
        auto piece = pieces.piece (start, jmin (most, data.numSamples - start));
        processAudio<FloatType> (piece);
    }

    return true;
}
