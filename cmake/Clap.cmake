# Halvane_CLAP: Halvane.clap, made of the shared code and the client in src/clap, whose editor embeds on X11 and Win32.

if(NOT (WIN32 OR CMAKE_SYSTEM_NAME STREQUAL "Linux"))
    return()
endif()

file(GLOB sources CONFIGURE_DEPENDS src/clap/*.cpp)
list(FILTER sources EXCLUDE REGEX "/Entry\\.cpp$")
add_library(halvane_clap_client OBJECT)
halvane_sources(halvane_clap_client ${sources})
target_include_directories(halvane_clap_client PUBLIC src)
target_link_libraries(halvane_clap_client PUBLIC halvane_juce)

add_library(Halvane_CLAP MODULE)
halvane_sources(Halvane_CLAP src/clap/Entry.cpp)
target_link_libraries(Halvane_CLAP PRIVATE halvane_clap_client Halvane)
set_target_properties(Halvane_CLAP PROPERTIES
    OUTPUT_NAME Halvane
    PREFIX ""
    SUFFIX .clap
    LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/Halvane_artefacts/$<CONFIG>/CLAP")

if(NOT WIN32)
    # Exported, the standard library's templates would bind to the host's and keep the library from unloading.
    file(CONFIGURE OUTPUT ClapExports.map CONTENT "{ global: clap_entry; local: *; };\n")
    target_link_options(Halvane_CLAP PRIVATE "LINKER:--version-script=${PROJECT_BINARY_DIR}/ClapExports.map")
endif()

if(HALVANE_TESTS OR CMAKE_CROSSCOMPILING)
    add_subdirectory(tests/clap)
endif()
