# Finishes the plug-in binaries. The target dist gathers them, with their licence texts, in build/dist/<system>.

string(TOLOWER "${CMAKE_SYSTEM_NAME}" system)
set(CMAKE_INSTALL_MESSAGE NEVER)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME plugins)

add_custom_target(dist
    COMMAND "${CMAKE_COMMAND}" -DCOMPONENT=plugins -DBUILD_TYPE=$<CONFIG>
        "-DCMAKE_INSTALL_PREFIX=${PROJECT_SOURCE_DIR}/build/dist/${system}" -P "${PROJECT_BINARY_DIR}/cmake_install.cmake"
    VERBATIM)

if(WIN32)
    enable_language(RC)
    get_target_property(company Halvane JUCE_COMPANY_NAME)
    configure_file(cmake/windows/Version.rc.in Version.rc @ONLY)
    add_library(halvane_version OBJECT "${PROJECT_BINARY_DIR}/Version.rc")
endif()

foreach(format VST3 VST AAX CLAP)
    set(plugin Halvane_${format})
    if(NOT TARGET ${plugin})
        continue()
    endif()

    set_target_properties(${plugin} PROPERTIES PREFIX "")
    target_link_libraries(${plugin} PRIVATE $<TARGET_NAME_IF_EXISTS:halvane_version>)
    add_dependencies(dist ${plugin})

    if(NOT (APPLE OR MSVC OR HALVANE_SANITIZE))
        target_link_options(${plugin} PRIVATE $<$<CONFIG:Release>:-s>)
    endif()

    if(format MATCHES "VST3|AAX")
        get_target_property(bundle ${plugin} JUCE_PLUGIN_ARTEFACT_FILE)
        install(DIRECTORY "$<GENEX_EVAL:${bundle}>" DESTINATION . USE_SOURCE_PERMISSIONS)
    else()
        install(TARGETS ${plugin} LIBRARY DESTINATION .)
    endif()
endforeach()

function(halvane_install_licence name file)
    install(FILES "${file}" DESTINATION licences RENAME ${name}.txt)
endfunction()

halvane_install_licence(SourceSansPro "${HALVANE_FONT_DIR}/LICENSE.txt")

if(HALVANE_JUCE_PATH)
    halvane_install_licence(JUCE "${HALVANE_JUCE_PATH}/LICENSE.md")
else()
    halvane_install_licence(GPL-3 /usr/share/common-licenses/GPL-3)
    halvane_install_licence(Apache-2.0 /usr/share/common-licenses/Apache-2.0) # JUCE's OpenGL headers
    halvane_install_licence(JUCE /usr/share/doc/juce-modules-source-data/copyright)
    halvane_install_licence(VST3 "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/VST3_SDK/LICENSE.txt")

    if(MINGW)
        halvane_install_licence(MinGW-w64 /usr/share/doc/mingw-w64-common/copyright)
        halvane_install_licence(zlib /usr/share/doc/libz-mingw-w64-dev/copyright)
    endif()
endif()

if(FST_DIR)
    halvane_install_licence(FST /usr/share/doc/fst-dev/copyright)
endif()
