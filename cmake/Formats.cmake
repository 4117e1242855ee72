# HALVANE_FORMATS: those of JUCE's plug-in formats whose SDK is at hand.

# FST's free VST 2.4 headers leave some constants as placeholders. Unmended, the plug-in offers a bypass and ignores
# it, and a host overruns its speaker arrangements.
function(halvane_copy_mended_fst source destination)
    halvane_read(fst_h "${source}/fst.h")
    halvane_replace(fst_h 1 "speakers[];"                            "speakers[8];")
    halvane_replace(fst_h 1 "FST_EFFECT_OPCODE_UNKNOWN(SetBypass)"   "effSetBypass = 44")
    halvane_replace(fst_h 1 "FST_EFFECT_OPCODE_UNKNOWN(GetTailSize)" "effGetTailSize = 52")
    halvane_replace(fst_h 1 "FST_HOST_OPCODE_UNKNOWN(IOChanged)"     "audioMasterIOChanged = 13")
    halvane_replace(fst_h 1 "FST_HOST_OPCODE_UNKNOWN(UpdateDisplay)" "audioMasterUpdateDisplay = 42")
    halvane_replace(fst_h 1 "FST_FLAG_UNKNOWN(PinIsActive)"          "kVstPinIsActive = 1")
    halvane_replace(fst_h 1 "FST_FLAG_UNKNOWN(PinIsStereo)"          "kVstPinIsStereo = 2")
    halvane_replace(fst_h 1 "FST_FLAG_UNKNOWN(PinUseSpeaker)"        "kVstPinUseSpeaker = 4")
    halvane_replace(fst_h 4 "# warning"                              "//")

    file(CONFIGURE OUTPUT "${destination}/fst.h" CONTENT "#define FST_DONT_DEPRECATE_UNKNOWN\n@fst_h@" @ONLY)
    file(COPY "${source}/aeffect.h" "${source}/aeffectx.h" DESTINATION "${destination}")
endfunction()

# halvane_use_mended_client(FORMAT ENTRY COPIES): compiles a format's client from the mended copies in the folder
# COPIES, in place of JUCE's ENTRY. The copies' other relative includes lead into JUCE's folder from the wrapper's.
function(halvane_use_mended_client format entry copies)
    set(client "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
    set_property(SOURCE "${copies}/${entry}" PROPERTY INCLUDE_DIRECTORIES
        "${client}/${format}" "${PROJECT_SOURCE_DIR}/cmake/clients")

    halvane_swap_source(juce_audio_plugin_client_${format} "${client}/${entry}" "${copies}/${entry}")
endfunction()

# JUCE's VST3 client, mended in copies that only the VST3 compiles: JUCE's hosting, in the tools, keeps the originals.
# - A state whose trailer gives a size that does not fit inside the block, or that does not lead to the zero with which
#   the trailer begins, is read as if it had no trailer. Unmended, the client reads outside the block, and a large size
#   crashes the host.
# - The private data in a sound trailer is read by a bounded reader of ours. Unmended, a deep tree overflows the stack
#   and a large count in it allocates until memory runs out.
# - A state stream that gives more than a state can take is refused, and the current state kept: one of no known size
#   is read no further than that, and one of a known size larger than that is read as one of no known size. Unmended,
#   a stream that never ends was read until memory ran out, and one of a known size up to 100 MB was read whole.
# - A state of known size that the host hands over in pieces is read piece after piece. Unmended, each piece was
#   written over the one before, and the state was lost.
# - A process call longer than the block size that the host announced is processed in pieces. Unmended, it writes past
#   the client's buffers.
# - A process call that counts buses and gives no list of them is refused. Unmended, it crashes the host.
# - A new rate set up while the plug-in is active prepares it again. Unmended, it went on at the rate it was activated
#   with, and its echoes came late or early.
# - A process call copies no bus's channel mapping, which allocates.
# - The factory describes no class at an index that it has none at, where it read outside its list.
# - Typed text is read by the parameter, which can say that it does not read it (TypedText.h).
# - A view asked for a size answers one of its editor's proportions, in whole pixels. Unmended, a half pixel was
#   rounded up, and a host that took the answer gave the editor another shape.
function(halvane_mend_vst3_client)
    set(copies "${PROJECT_BINARY_DIR}/vst3_client")

    halvane_read_juce(entry juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp)
    halvane_replace(entry 1 [["VST3/juce_VST3_Wrapper.cpp"]] [["juce_VST3_Wrapper.cpp"]])

    halvane_read_juce(wrapper juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp)
    halvane_replace(wrapper 1 [[<juce_audio_processors/format_types/juce_VST3Common.h>]] [["juce_VST3Common.h"
#include "PrivateDataReader.h"
#include "StateLimit.h"
#include "Vst3LongBlocks.h"]])
    halvane_replace(wrapper 1 [[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
]] [[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);

                if (halvane::trailerFits (buffer, size, privateDataSize, jucePrivDataIdentifierSize))
                {
                    size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                    if (privateDataSize > 0)
                        setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                    size -= sizeof (uint64);
                }
]])
    halvane_replace(wrapper 1 [[
                auto privateData = ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes));
                setBypassed (static_cast<bool> (privateData.getProperty ("Bypass", var (false))));
]] [[
                setBypassed (halvane::PrivateDataReader (data, static_cast<size_t> (sizeInBytes)).readBypass());
]])

    halvane_replace(wrapper 1 [[
            for (len = 0; bytesRead > 0 && len < static_cast<int> (block.getSize()); len += bytesRead)
                if (state->read (block.getData(), static_cast<int32> (block.getSize()), &bytesRead) != kResultOk)
                    break;
]] [[
            // Each read goes on where the last one ended, as a host may hand the state over in pieces.
            for (len = 0; bytesRead > 0 && len < static_cast<int> (block.getSize()); len += bytesRead)
            {
                const auto wanted = static_cast<int32> (block.getSize()) - len;

                if (state->read (addBytesToPointer (block.getData(), len), wanted, &bytesRead) != kResultOk)
                    break;

                if (bytesRead > wanted)
                    return false; // a host that says it gave more than was asked for gave damage
            }
]])
    halvane_replace(wrapper 1 "&& size < 1024 * 1024 * 100) // (some hosts seem to return junk for the size)"
        "&& (size_t) size <= halvane::maxStateBytes) // or the stream is read as one of no known size")
    halvane_replace(wrapper 1 [[
                if (bytesRead <= 0 || (status != kResultTrue && ! getHostType().isWavelab()))
                    break;

                allData.write (buffer, static_cast<size_t> (bytesRead));
]] [[
                if (bytesRead <= 0 || (status != kResultTrue && ! getHostType().isWavelab()))
                    break;

                // A host that says it gave more than was asked for, or more than a state can take, gave damage.
                if (bytesRead > (Steinberg::int32) bytesPerBlock
                    || allData.getDataSize() + (size_t) bytesRead > halvane::maxStateBytes)
                    return false;

                allData.write (buffer, static_cast<size_t> (bytesRead));
]])

    halvane_replace(wrapper 1 [[
            if      (processSetup.symbolicSampleSize == Vst::kSample32) processAudio<float>  (data);
            else if (processSetup.symbolicSampleSize == Vst::kSample64) processAudio<double> (data);
            else jassertfalse;
]] [[
            auto processed = true;

            if      (processSetup.symbolicSampleSize == Vst::kSample32) processed = processInPieces<float>  (data);
            else if (processSetup.symbolicSampleSize == Vst::kSample64) processed = processInPieces<double> (data);
            else jassertfalse;

            if (! processed)
                return kInvalidArgument;
]])
    halvane_replace(wrapper 1 [[
    template <typename FloatType>
    void processAudio (Vst::ProcessData& data)
]] [[
    #include "Vst3ProcessInPieces.h"

    template <typename FloatType>
    void processAudio (Vst::ProcessData& data)
]])
    halvane_replace(wrapper 1 [[
        processSetup = newSetup;
        processContext.sampleRate = processSetup.sampleRate;
]] [[
        const auto rateChanged = processSetup.sampleRate != newSetup.sampleRate;
        processSetup = newSetup;
        processContext.sampleRate = processSetup.sampleRate;
]])
    halvane_replace(wrapper 1 [[
        preparePlugin (processSetup.sampleRate, processSetup.maxSamplesPerBlock, CallPrepareToPlay::no);

        return kResultTrue;
]] [[
        // A host that sets up another rate while the plug-in is active goes on to process at it.
        const auto prepare = active && rateChanged ? CallPrepareToPlay::yes : CallPrepareToPlay::no;
        preparePlugin (processSetup.sampleRate, processSetup.maxSamplesPerBlock, prepare);

        return kResultTrue;
]])
    halvane_replace(wrapper 1 "        bufferMapper.prepare (bufferSize);\n"
        "        bufferMapper.prepare (bufferSize);\n        preparedBlockSize = bufferSize;\n")
    halvane_replace(wrapper 1 "    ClientBufferMapper bufferMapper;\n"
        "    ClientBufferMapper bufferMapper;\n    int preparedBlockSize = 0; // the longest call that its buffers hold\n")

    set(described "isPositiveAndBelow (index, (Steinberg::int32) classes.size()) ? classes[(size_t) index].get() : nullptr")
    halvane_replace(wrapper 2 "if (auto& entry = classes[(size_t) index])" "if (auto* entry = ${described})")

    halvane_replace(wrapper 1 "#include <juce_audio_processors/utilities/juce_FlagCache.h>\n" "#include <juce_audio_processors/utilities/juce_FlagCache.h>\n#include \"TypedText.h\"\n")
    halvane_replace(wrapper 1 "outValueNormalized = param.getValueForText (getStringFromVstTChars (text));" "if (! halvane::readTypedText (param, getStringFromVstTChars (text), outValueNormalized)) return false;")
    halvane_replace(wrapper 1 "\nnamespace juce\n{\n\nusing" "\n#include \"Vst3ViewSize.h\"\n\nnamespace juce\n{\n\nusing")
    halvane_replace(wrapper 1 "Rectangle<float> (width, height))" "halvane::sizeWithin (*constrainer, editorBounds))")

    halvane_read_juce(common juce_audio_processors/format_types/juce_VST3Common.h)
    halvane_replace(common 1 "const auto mapping = map[busIndex];" "const auto& mapping = map[busIndex];")

    file(CONFIGURE OUTPUT "${copies}/juce_audio_plugin_client_VST3.cpp" CONTENT "@entry@" @ONLY)
    file(CONFIGURE OUTPUT "${copies}/juce_VST3_Wrapper.cpp" CONTENT "@wrapper@" @ONLY)
    file(CONFIGURE OUTPUT "${copies}/juce_VST3Common.h" CONTENT "@common@" @ONLY)
    halvane_use_mended_client(VST3 juce_audio_plugin_client_VST3.cpp "${copies}")
endfunction()

# JUCE's VST 2.4 client, mended in copies:
# - A process call longer than the block size that the plug-in was resumed with is processed in pieces of that size,
#   which is also the size of the temporary channels that a host's shared or missing output needs. Unmended, such a
#   call writes past those channels.
# - A process call while suspended is silenced. Unmended, it crashes the host, or prepares the plug-in on the audio
#   thread if nothing was processed since the resume.
# - A rate set while resumed prepares the plug-in again, as a suspend and a resume would. Unmended, it went on at the
#   rate of the resume: a host that sets the rate after resuming heard its echoes late or early.
# - Typed text is read by the parameter, and one that it cannot read leaves it as it was (TypedText.h).
function(halvane_mend_vst2_client)
    set(copies "${PROJECT_BINARY_DIR}/vst2_client")

    halvane_read_juce(entry juce_audio_plugin_client/juce_audio_plugin_client_VST2.cpp)
    halvane_replace(entry 1 [["VST/juce_VST_Wrapper.cpp"]] [["juce_VST_Wrapper.cpp"]])

    halvane_read_juce(wrapper juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp)
    halvane_replace(wrapper 1 "#include <juce_audio_processors/format_types/juce_VSTCommon.h>\n"
        "#include <juce_audio_processors/format_types/juce_VSTCommon.h>\n#include \"LongBlocks.h\"\n")
    halvane_replace(wrapper 1 [[
       #if JUCE_DEBUG && ! (JucePlugin_ProducesMidiOutput || JucePlugin_IsMidiEffect)
        const int numMidiEventsComingIn = midiEvents.getNumEvents();
]] [[
        if (preparedBlockSize < 1 || numSamples < 0 || numSamples > preparedBlockSize)
        {
            processInPieces (inputs, outputs, numSamples, tmpBuffers);
            return;
        }

       #if JUCE_DEBUG && ! (JucePlugin_ProducesMidiOutput || JucePlugin_IsMidiEffect)
        const int numMidiEventsComingIn = midiEvents.getNumEvents();
]])
    halvane_replace(wrapper 1 [[
    void processReplacing (float** inputs, float** outputs, int32 sampleFrames)
]] [[
    #include "Vst2ProcessInPieces.h"

    void processReplacing (float** inputs, float** outputs, int32 sampleFrames)
]])
    halvane_replace(wrapper 1 [[
            isProcessing = false;
            floatTempBuffers.channels.free();
]] [[
            isProcessing = false;
            firstProcessCallback = false; // which would resume on the audio thread
            preparedBlockSize = 0;
            floatTempBuffers.channels.free();
]])
    halvane_replace(wrapper 1 [[
    pointer_sized_int handleSetSampleRate (VstOpCodeArguments args)
    {
        sampleRate = args.opt;
        return 0;
    }
]] [[
    #include "Vst2SetSampleRate.h"
]])
    halvane_replace(wrapper 1 "chan = new FloatType [(size_t) blockSize * 2];"
        "chan = new FloatType [(size_t) preparedBlockSize * 2];")
    halvane_replace(wrapper 1 "            auto currentBlockSize = blockSize;\n"
        "            auto currentBlockSize = blockSize;\n            preparedBlockSize = currentBlockSize;\n")
    halvane_replace(wrapper 1 [[
        info.setHostTimeNs ((ti->flags & Vst2::kVstNanosValid) != 0 ? makeOptional ((uint64_t) ti->nanoSeconds) : nullopt);
]] [[
        info.setHostTimeNs ((ti->flags & Vst2::kVstNanosValid) != 0 ? makeOptional ((uint64_t) ti->nanoSeconds) : nullopt);
        halvane::moveOn (info, ti->sampleRate, samplesIntoCall);
]])
    halvane_replace(wrapper 1 "    int32 blockSize = 1024;\n" [[
    int32 blockSize = 1024;
    int32 preparedBlockSize = 0; // by the last resume, and the longest piece of a call; 0 while suspended
    int32 samplesIntoCall = 0;   // where the piece being processed starts
]])

    halvane_replace(wrapper 1 "#include \"../utility/juce_LinuxMessageThread.h\"\n" "#include \"../utility/juce_LinuxMessageThread.h\"\n#include \"TypedText.h\"\n")
    halvane_replace(wrapper 1 "setValueAndNotifyIfChanged (*param, param->getValueForText (String::fromUTF8 ((char*) args.ptr)));" "if (float typed; halvane::readTypedText (*param, String::fromUTF8 ((char*) args.ptr), typed)) setValueAndNotifyIfChanged (*param, typed); else return 0;")

    file(CONFIGURE OUTPUT "${copies}/juce_audio_plugin_client_VST2.cpp" CONTENT "@entry@" @ONLY)
    file(CONFIGURE OUTPUT "${copies}/juce_VST_Wrapper.cpp" CONTENT "@wrapper@" @ONLY)
    halvane_use_mended_client(VST juce_audio_plugin_client_VST2.cpp "${copies}")

    if(MINGW) # JUCE's client redefines __cdecl, and that warning has no switch of its own.
        set_property(SOURCE "${copies}/juce_audio_plugin_client_VST2.cpp" PROPERTY COMPILE_OPTIONS -w)
    endif()
endfunction()

set(HALVANE_FORMATS VST3)
halvane_mend_vst3_client()

if(NOT HALVANE_VST2_SDK_PATH)
    find_path(FST_DIR fst.h PATHS /usr/include PATH_SUFFIXES pluginterfaces/fst NO_CMAKE_FIND_ROOT_PATH)
    if(FST_DIR)
        set(HALVANE_VST2_SDK_PATH "${PROJECT_BINARY_DIR}/vst2")
        halvane_copy_mended_fst("${FST_DIR}" "${HALVANE_VST2_SDK_PATH}/pluginterfaces/vst2.x")
    endif()
endif()

if(HALVANE_VST2_SDK_PATH)
    juce_set_vst2_sdk_path("${HALVANE_VST2_SDK_PATH}")
    list(APPEND HALVANE_FORMATS VST)
    halvane_mend_vst2_client()
endif()

if(HALVANE_AAX_SDK_PATH)
    juce_set_aax_sdk_path("${HALVANE_AAX_SDK_PATH}")
    list(APPEND HALVANE_FORMATS AAX)
endif()
