#pragma once

#include <string_view>

// Bytes that other systems write where UTF-8 is expected, as a file name, a clipboard text or a value: each is cut
// short or malformed where JUCE decodes it, which once made a String of them overrun the heap.

struct ForeignName
{
    const char* what;
    std::string_view bytes;
};

inline constexpr ForeignName foreignNames[] {
    { "Latin-1 a grave", "D\xe9lai \xe0 bande, version longue pour la sc\xe8ne" },
    { "Latin-1 A grave", "\xc0 rebours" },
    { "Latin-1 eth", "Gar\xf0ur" },
    { "Latin-1 e acute", "R\xe9p\xe9tition" },
    { "Windows-1252 euro", "Cinq \x80 de plus" },
    { "overlong zero", "Zero\xc0\x80here" },
    { "lead byte at the end", "Ending\xe2" },
    { "four-byte sequence cut short", "Cut\xf0\x9f\x8e short" },
    { "lone continuation byte", "Lone\xbf byte" },
};
