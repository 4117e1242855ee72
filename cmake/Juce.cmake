# halvane_juce: JUCE's modules, compiled once for the plug-ins, the tests and the tools.

if(HALVANE_JUCE_PATH)
    add_subdirectory("${HALVANE_JUCE_PATH}" JUCE)
else()
    find_package(JUCE CONFIG REQUIRED)
endif()

# halvane_replace(VARIABLE TIMES FROM TO): replaces text in the variable, and fails the configure where the text does not
# stand exactly TIMES times, so that another version of a source that is mended here cannot build unmended or mended in
# the wrong places. The error names the file that the variable was read from by halvane_read.
function(halvane_replace variable times from to)
    set(text "${${variable}}")
    string(REPLACE "${from}" "" without "${text}")
    string(LENGTH "${text}" length)
    string(LENGTH "${without}" length_without)
    string(LENGTH "${from}" length_from)
    math(EXPR found "(${length} - ${length_without}) / ${length_from}")

    if(NOT found EQUAL times)
        set(file "${${variable}_file}")
        if(NOT file)
            set(file "${variable}")
        endif()
        message(FATAL_ERROR "${file} is not the version that this was written for: this text stands ${found} times in "
            "it, not ${times}:\n${from}")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# halvane_read(VARIABLE PATH): a file to mend, with the line ends of the texts that replace its lines. PATH, which
# halvane_replace names, is kept in VARIABLE_file.
function(halvane_read variable path)
    file(READ "${path}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
    set(${variable}_file "${path}" PARENT_SCOPE)
endfunction()

# halvane_read_juce(VARIABLE PATH): halvane_read for a source of JUCE's modules.
macro(halvane_read_juce variable path)
    halvane_read(${variable} "${JUCE_MODULES_DIR}/${path}")
endmacro()

# halvane_swap_source(TARGET ORIGINAL COPY): compiles COPY in place of ORIGINAL, one of the sources that a module's
# TARGET hands to those that link it.
function(halvane_swap_source target original copy)
    get_target_property(sources ${target} INTERFACE_SOURCES)
    list(FIND sources "${original}" index)
    if(index EQUAL -1)
        message(FATAL_ERROR "${target} is not compiled from ${original}")
    endif()
    list(REMOVE_AT sources ${index})
    list(INSERT sources ${index} "${copy}")
    set_property(TARGET ${target} PROPERTY INTERFACE_SOURCES "${sources}")
endfunction()

# Debian's JUCE comes without the PNG and JPEG sources, and MinGW without those libraries.
function(halvane_drop_image_codecs)
    set(module "${JUCE_MODULES_DIR}/juce_graphics")
    halvane_read(juce_graphics "${module}/juce_graphics.cpp")
    halvane_replace(juce_graphics 1 "#include \"image_formats/juce_JPEGLoader.cpp\"" "")
    halvane_replace(juce_graphics 1 "image_formats/juce_PNGLoader.cpp" "NoImageCodecs.h")

    set(copy "${PROJECT_BINARY_DIR}/juce_graphics.cpp")
    file(CONFIGURE OUTPUT "${copy}" CONTENT "@juce_graphics@" @ONLY)
    set_property(SOURCE "${copy}" PROPERTY INCLUDE_DIRECTORIES "${module}" "${PROJECT_SOURCE_DIR}/cmake/windows")
    set_property(TARGET juce_graphics PROPERTY INTERFACE_SOURCES "${copy}")
endfunction()

if(MINGW AND NOT HALVANE_JUCE_PATH)
    halvane_drop_image_codecs()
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
        $<$<BOOL:${MINGW}>:JUCE_USE_DIRECTWRITE=0>
    INTERFACE
        $<TARGET_PROPERTY:halvane_juce,COMPILE_DEFINITIONS>)

target_include_directories(halvane_juce SYSTEM INTERFACE $<TARGET_PROPERTY:halvane_juce,INCLUDE_DIRECTORIES>)
