#pragma once

#include <string_view>

// Bytes that other systems and old archivers write where UTF-8 is expected, as a file name, a clipboard text or a
// value. None of them is UTF-8, and JUCE decodes each of them short or malformed, which once made a String of them
// overrun the heap.

struct ForeignName
{
    const char* what;
    std::string_view bytes;
};

inline constexpr ForeignName foreignNames[] {
    { "Latin-1", "D\xe9lai \xe0 bande, version longue pour la sc\xe8ne" },
    { "Latin-1 capital", "\xc0 la fa\xe7on" },
    { "Latin-1 eth", "\xf0-ra" },
    { "Windows-1252", "5 \x80" },
    { "overlong zero", "a\xc0\x80z" },
    { "lead byte at the end", "end\xc3" },
    { "four bytes cut short", "\xf0\x9f\x8e" },
    { "lone continuation byte", "a\xa9z" },
    { "surrogate", "\xed\xa0\x80" },
    { "above U+10FFFF", "\xf4\x90\x80\x80" },
};
