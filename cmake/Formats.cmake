# HALVANE_FORMATS: those of JUCE's plug-in formats whose SDK is at hand.

# FST's free VST 2.4 headers leave some constants as placeholders. Unmended, the plug-in offers a bypass and ignores
# it, and a host overruns its speaker arrangements.
function(halvane_copy_mended_fst source destination)
    file(READ "${source}/fst.h" fst_h)
    halvane_replace(fst_h "speakers[];"                            "speakers[8];")
    halvane_replace(fst_h "FST_EFFECT_OPCODE_UNKNOWN(SetBypass)"   "effSetBypass = 44")
    halvane_replace(fst_h "FST_EFFECT_OPCODE_UNKNOWN(GetTailSize)" "effGetTailSize = 52")
    halvane_replace(fst_h "FST_HOST_OPCODE_UNKNOWN(IOChanged)"     "audioMasterIOChanged = 13")
    halvane_replace(fst_h "FST_HOST_OPCODE_UNKNOWN(UpdateDisplay)" "audioMasterUpdateDisplay = 42")
    halvane_replace(fst_h "FST_FLAG_UNKNOWN(PinIsActive)"          "kVstPinIsActive = 1")
    halvane_replace(fst_h "FST_FLAG_UNKNOWN(PinIsStereo)"          "kVstPinIsStereo = 2")
    halvane_replace(fst_h "FST_FLAG_UNKNOWN(PinUseSpeaker)"        "kVstPinUseSpeaker = 4")
    halvane_replace(fst_h "# warning"                              "//")

    file(CONFIGURE OUTPUT "${destination}/fst.h" CONTENT "#define FST_DONT_DEPRECATE_UNKNOWN\n@fst_h@" @ONLY)
    file(COPY "${source}/aeffect.h" "${source}/aeffectx.h" DESTINATION "${destination}")
endfunction()

set(HALVANE_FORMATS VST3)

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

    if(MINGW) # JUCE's client redefines __cdecl, and that warning has no switch of its own.
        set_property(SOURCE "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST2.cpp"
            PROPERTY COMPILE_OPTIONS -w)
    endif()
endif()

if(HALVANE_AAX_SDK_PATH)
    juce_set_aax_sdk_path("${HALVANE_AAX_SDK_PATH}")
    list(APPEND HALVANE_FORMATS AAX)
endif()
