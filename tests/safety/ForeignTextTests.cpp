#include "support/ForeignNames.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>

// Under AddressSanitizer a String that is copied longer than it was measured is an overflow; elsewhere it shows as a
// size that differs from what it holds.
TEST (ForeignText, MakesAStringOfWhatItMeasured)
{
    for (const auto& [what, bytes] : foreignNames)
    {
        const std::string terminated (bytes);
        const juce::String text (juce::CharPointer_UTF8 (terminated.c_str()));
        const auto* held = text.toRawUTF8();

        EXPECT_EQ (text.getNumBytesAsUTF8(), std::strlen (held)) << what;
        EXPECT_EQ (juce::String (juce::CharPointer_UTF8 (held)), text) << what << ": the same text read again";
    }
}
