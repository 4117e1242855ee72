#pragma once

// Included by Halvane's own file work and by the mended copy of juce_core, which both leave out names that are not
// UTF-8. It includes nothing of either.

#include <cstddef>
#include <string_view>

namespace halvane
{
/** Whether the bytes are UTF-8 as the standard defines it: no overlong form, no surrogate, nothing above U+10FFFF, and
    no sequence that is cut short or lacks its lead byte. */
inline bool isStrictUtf8 (std::string_view bytes) noexcept
{
    for (size_t i = 0; i < bytes.size();)
    {
        const auto lead = (unsigned char) bytes[i];
        const auto length = lead < 0x80   ? 1u
                            : lead < 0xc2 ? 0u
                            : lead < 0xe0 ? 2u
                            : lead < 0xf0 ? 3u
                            : lead < 0xf5 ? 4u
                                          : 0u;

        if (length == 0 || bytes.size() - i < length)
            return false;

        if (length > 1)
        {
            // The second byte's range rules out overlong forms, surrogates and code points above U+10FFFF.
            const auto second = (unsigned char) bytes[i + 1];
            const auto low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
            const auto high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;

            if (second < low || second > high)
                return false;
        }

        for (size_t k = 2; k < length; ++k)
            if (((unsigned char) bytes[i + k] & 0xc0) != 0x80)
                return false;

        i += length;
    }

    return true;
}
} // namespace halvane
