# halvane_juce: JUCE's modules, compiled once for the plug-ins, the tests and the tools.

if(HALVANE_JUCE_PATH)
    add_subdirectory("${HALVANE_JUCE_PATH}" JUCE)
else()
    find_package(JUCE CONFIG REQUIRED)
endif()

add_library(halvane_juce STATIC)
target_link_libraries(halvane_juce PRIVATE
    juce::juce_audio_processors
    juce::juce_dsp
    juce::juce_opengl
    $<TARGET_NAME_IF_EXISTS:pkgconfig_JUCE_IMG_LINUX_DEPS>) # Debian's JUCE uses the system's PNG and JPEG libraries

target_compile_definitions(halvane_juce
    PRIVATE
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_MODAL_LOOPS_PERMITTED=1 # lets the tests run the message loop
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_WEB_BROWSER=0
    INTERFACE
        $<TARGET_PROPERTY:halvane_juce,COMPILE_DEFINITIONS>)

target_include_directories(halvane_juce SYSTEM INTERFACE $<TARGET_PROPERTY:halvane_juce,INCLUDE_DIRECTORIES>)
