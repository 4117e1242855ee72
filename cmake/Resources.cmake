# halvane_resources: the artwork, the two fonts and the preset archive, as "BinaryData.h".

set(HALVANE_FONT_DIR "${PROJECT_SOURCE_DIR}/.cache/fonts/package")

# The fonts are a dependency: fetched once, checked, and not kept in the repository.
function(halvane_fetch_fonts)
    set(version 2.45.0)
    set(expected d629393007c111861c9499fbfccaeeb74e822c5d1d5276f46f63df11e34c6ef8)
    cmake_path(GET HALVANE_FONT_DIR PARENT_PATH folder)
    set(tarball "${folder}/source-sans-pro-${version}.tgz")

    if(NOT EXISTS "${tarball}")
        message(STATUS "Fetching the fonts with npm")
        find_program(NPM NAMES npm.cmd npm REQUIRED)
        file(MAKE_DIRECTORY "${folder}")
        execute_process(COMMAND "${NPM}" pack --loglevel=error --prefer-offline source-sans-pro@${version}
            WORKING_DIRECTORY "${folder}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    endif()

    file(SHA256 "${tarball}" actual)
    if(NOT actual STREQUAL expected)
        file(REMOVE "${tarball}")
        message(FATAL_ERROR "The fetched fonts have the checksum ${actual}, not ${expected}")
    endif()

    file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${folder}" PATTERNS ${ARGN})
endfunction()

# The designers' folders with their presets, the factory presets in number order, then the default preset.
function(halvane_zip_presets archive)
    set(folder "${PROJECT_SOURCE_DIR}/resources/presets")
    file(GLOB_RECURSE presets CONFIGURE_DEPENDS "${folder}/*.twpreset")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${presets})

    file(GLOB entries RELATIVE "${folder}" "${folder}/Designer/*" "${folder}/*/*.twpreset")
    list(SORT entries COMPARE NATURAL)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${archive}" --format=zip --mtime=2024-01-01 -- ${entries}
        WORKING_DIRECTORY "${folder}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# JUCE derives a resource's name from its file's.
set(embedded "${PROJECT_BINARY_DIR}/embedded")
set(fonts "${HALVANE_FONT_DIR}/TTF/SourceSansPro")
halvane_fetch_fonts(package/LICENSE.txt package/TTF/SourceSansPro-Semibold.ttf package/TTF/SourceSansPro-Bold.ttf)
configure_file("${fonts}-Semibold.ttf" "${embedded}/SourceSansProSemiBold.ttf" COPYONLY)
configure_file("${fonts}-Bold.ttf" "${embedded}/SourceSansProBold.ttf" COPYONLY)
halvane_zip_presets("${embedded}/presets.zip")

# JUCE encodes the files again only after CMake has configured, so a changed file must cause that.
file(GLOB artwork CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/artwork/*.svg")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${artwork})

juce_add_binary_data(halvane_resources SOURCES
    "${embedded}/SourceSansProSemiBold.ttf"
    "${embedded}/SourceSansProBold.ttf"
    "${embedded}/presets.zip"
    ${artwork})
