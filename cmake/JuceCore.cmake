# JUCE's core module, mended in a copy of juce_core that the plug-ins, the tests and the tools all compile, for bytes
# from outside that are not UTF-8. Each mend below says what it mends; the shared code is in cmake/core.
set(HALVANE_JUCE_CORE_COPIES "${PROJECT_BINARY_DIR}/juce_core")

# A String made from UTF-8 bytes is written character by character, as it was measured. Unmended, it is measured by
# decoding, which ends at a lead byte without its continuation or at an overlong zero, and then the bytes are copied up
# to the first zero byte. A file name, a clipboard text or any other bytes from outside that are not UTF-8 overran the
# heap. A String now always holds UTF-8 as JUCE writes it; such bytes read as the characters that JUCE decodes from
# them.
function(halvane_mend_strings juce_core_variable)
    set(juce_core "${${juce_core_variable}}")
    set(juce_core_file "${${juce_core_variable}_file}")
    halvane_replace(juce_core 1 [[#include "text/juce_String.cpp"]] [[#include "juce_String.cpp"]])

    halvane_read_juce(string juce_core/text/juce_String.cpp)
    halvane_replace(string 1 [[
        auto bytesNeeded = sizeof (CharType) + CharPointerType::getBytesRequiredFor (text);
        auto dest = createUninitialisedBytes (bytesNeeded);
        CharPointerType (dest).writeAll (text);
        return dest;
]] [[
        auto bytesNeeded = sizeof (CharType) + CharPointerType::getBytesRequiredFor (text);
        auto dest = createUninitialisedBytes (bytesNeeded);
        auto written = dest; // the measure decoded the text, and so does the copy: a raw copy can be longer
        CharacterFunctions::copyAll (written, text);
        return dest;
]])

    file(CONFIGURE OUTPUT "${HALVANE_JUCE_CORE_COPIES}/juce_String.cpp" CONTENT "@string@" @ONLY)
    set(${juce_core_variable} "${juce_core}" PARENT_SCOPE)
endfunction()

# A folder's listing on POSIX leaves out the entries whose names are not strict UTF-8, as Halvane's own file work does.
# Such a name is any bytes there, and JUCE decoded it into another name: its file chooser showed the entry mangled, of
# no size and dated 1970, and no path made from what it showed led to the entry, so that a folder could not be entered
# and a choice of a file kept the one before. On Windows names are UTF-16, and that listing is left as it is.
function(halvane_mend_folder_listing juce_core_variable)
    set(juce_core "${${juce_core_variable}}")
    set(juce_core_file "${${juce_core_variable}_file}")
    halvane_replace(juce_core 2 [[#include "native/juce_linux_CommonFile.cpp"]]
        "#include \"StrictUtf8.h\"\n #include \"juce_linux_CommonFile.cpp\"")

    halvane_read_juce(common juce_core/native/juce_linux_CommonFile.cpp)
    halvane_replace(common 1 "if (fnmatch (wildcardUTF8, de->d_name, FNM_CASEFOLD) == 0)"
        "if (halvane::isStrictUtf8 (de->d_name) && fnmatch (wildcardUTF8, de->d_name, FNM_CASEFOLD) == 0)")

    file(CONFIGURE OUTPUT "${HALVANE_JUCE_CORE_COPIES}/juce_linux_CommonFile.cpp" CONTENT "@common@" @ONLY)
    set(${juce_core_variable} "${juce_core}" PARENT_SCOPE)
endfunction()

function(halvane_mend_juce_core)
    set(module "${JUCE_MODULES_DIR}/juce_core")

    halvane_read_juce(juce_core juce_core/juce_core.cpp)
    halvane_mend_strings(juce_core)
    halvane_mend_folder_listing(juce_core)

    file(CONFIGURE OUTPUT "${HALVANE_JUCE_CORE_COPIES}/juce_core.cpp" CONTENT "@juce_core@" @ONLY)
    set_property(SOURCE "${HALVANE_JUCE_CORE_COPIES}/juce_core.cpp" PROPERTY INCLUDE_DIRECTORIES
        "${module}" "${PROJECT_SOURCE_DIR}/cmake/core")

    halvane_swap_source(juce_core "${module}/juce_core.cpp" "${HALVANE_JUCE_CORE_COPIES}/juce_core.cpp")

    # For code that works on names as the mended copy does.
    target_include_directories(halvane_juce INTERFACE "${PROJECT_SOURCE_DIR}/cmake/core")
endfunction()

halvane_mend_juce_core()
