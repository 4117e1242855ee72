# JUCE's strings, mended in a copy of juce_core that the plug-ins, the tests and the tools all compile: a String made
# from UTF-8 bytes is written character by character, as it was measured. Unmended, it is measured by decoding, which
# ends at a lead byte without its continuation or at an overlong zero, and then the bytes are copied up to the first
# zero byte. A file name, a clipboard text or any other bytes from outside that are not UTF-8 overran the heap.
# A String now always holds UTF-8 as JUCE writes it; such bytes read as the characters that JUCE decodes from them.
function(halvane_mend_strings)
    set(module "${JUCE_MODULES_DIR}/juce_core")
    set(copies "${PROJECT_BINARY_DIR}/juce_core")

    halvane_read_juce(juce_core juce_core/juce_core.cpp)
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

    file(CONFIGURE OUTPUT "${copies}/juce_core.cpp" CONTENT "@juce_core@" @ONLY)
    file(CONFIGURE OUTPUT "${copies}/juce_String.cpp" CONTENT "@string@" @ONLY)
    set_property(SOURCE "${copies}/juce_core.cpp" PROPERTY INCLUDE_DIRECTORIES "${module}")

    halvane_swap_source(juce_core "${module}/juce_core.cpp" "${copies}/juce_core.cpp")
endfunction()

halvane_mend_strings()
