// Spliced into the body of JUCE's JuceVSTWrapper, in the mended copy of its VST 2.4 client, in place of its own
// handleSetSampleRate. It uses the wrapper's sampleRate, isProcessing, suspend and resume.

/** A rate set while resumed prepares the plug-in again, as a suspend and a resume would. */
pointer_sized_int handleSetSampleRate (VstOpCodeArguments args)
{
    const auto changed = sampleRate != args.opt;
    sampleRate = args.opt;

    if (changed && isProcessing)
    {
        suspend();
        resume();
    }

    return 0;
}
