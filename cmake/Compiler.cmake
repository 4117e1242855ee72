# How everything is compiled, JUCE included, and the stricter warnings for Halvane's own files.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE AND NOT MSVC)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE}")
endif()

if(MSVC)
    add_compile_options(/bigobj /utf-8)
    set(HALVANE_STRICT_OPTIONS /W4 $<$<BOOL:${HALVANE_WERROR}>:/WX>)
else()
    # Without fused multiply-adds, every compiler rounds the audio alike.
    add_compile_options(-ffp-contract=off -fno-math-errno -ffunction-sections -fdata-sections)
    add_link_options($<IF:$<PLATFORM_ID:Darwin>,LINKER:-dead_strip,LINKER:--gc-sections>)
    set(HALVANE_STRICT_OPTIONS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Woverloaded-virtual
        $<$<BOOL:${HALVANE_WERROR}>:-Werror>)
endif()

if(HALVANE_SANITIZE)
    set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1 -DNDEBUG")
    add_compile_options(-fsanitize=${HALVANE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${HALVANE_SANITIZE})
endif()

# Two checks that "undefined" leaves out: an index inside a standard container, and a float too large for an integer.
if(HALVANE_SANITIZE MATCHES undefined)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    list(APPEND HALVANE_STRICT_OPTIONS -fsanitize=float-cast-overflow)
endif()

# Adds files of our own to a target. Only these get the strict warnings; JUCE's files in the same target do not.
function(halvane_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    set_property(SOURCE ${ARGN} PROPERTY COMPILE_OPTIONS ${HALVANE_STRICT_OPTIONS})
endfunction()
