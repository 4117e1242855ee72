#pragma once

// Included by the mended copy of JUCE's VST3 client, after JUCE's own headers.

#include <juce_core/juce_core.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

namespace halvane
{
/** Whether the private data that a state's trailer declares fits in the block of size bytes and follows the zero of
    64 bits with which the trailer begins. Where not, the trailer is damage: the whole block then goes to the
    processor, as if it had no trailer. */
inline bool trailerFits (const char* block, juce::uint64 size, juce::uint64 privateDataSize, size_t markerSize) noexcept
{
    const auto trailerSize = markerSize + 2 * sizeof (juce::uint64);
    const auto fits = size >= trailerSize && privateDataSize <= size - trailerSize;
    return fits && juce::readUnaligned<juce::int64> (block + (size - trailerSize - privateDataSize)) == 0;
}

/** Reads the bypass that JUCE's VST3 client keeps in a state's trailer, from bytes that a host hands over.

    The data is a serialised juce::ValueTree whose top node holds the flag as its property "Bypass". Only that node's
    properties are read, as a flat list: every name, count and length is checked against the bytes that are left, and
    nothing recurses or is allocated for a count that the data declares. Data that does not fit, and a value that is a
    list, reads as not bypassed, as if there were no private data. */
class PrivateDataReader
{
public:
    PrivateDataReader (const void* data, size_t size) noexcept
        : next (static_cast<const char*> (data)), end (next + size)
    {
    }

    bool readBypass()
    {
        const auto type = text();
        const auto numProperties = count();

        if (! type || type->empty() || ! numProperties)
            return false;

        auto bypass = false;

        // Each property takes at least two bytes, so a count larger than the data ends at the end of the bytes.
        for (int i = 0; i < *numProperties; ++i)
        {
            const auto name = text();

            if (! name || name->empty())
                return false;

            const auto value = valueBytes();

            if (! value)
                return false;

            if (*name == "Bypass")
                bypass = truthOf (*value);
        }

        return bypass;
    }

private:
    /** A text that ends with a zero inside the bytes. */
    std::optional<std::string_view> text() noexcept
    {
        const auto* zero = std::find (next, end, '\0');

        if (zero == end)
            return std::nullopt;

        const std::string_view found (next, (size_t) (zero - next));
        next = zero + 1;
        return found;
    }

    /** A count as juce::OutputStream::writeCompressedInt writes it: a byte with the number of little-endian bytes
        that follow, at most four, and the sign in its top bit. A negative count is damage. */
    std::optional<int> count() noexcept
    {
        if (next == end)
            return std::nullopt;

        const auto head = (juce::uint8) *next++;
        const auto numBytes = (size_t) (head & 0x7f);

        if (numBytes > 4 || numBytes > (size_t) (end - next) || (head & 0x80) != 0)
            return std::nullopt;

        juce::uint32 value = 0;

        for (size_t i = 0; i < numBytes; ++i)
            value |= (juce::uint32) (juce::uint8) next[i] << (8 * i);

        next += numBytes;
        return value <= (juce::uint32) std::numeric_limits<int>::max() ? std::optional<int> ((int) value)
                                                                       : std::nullopt;
    }

    /** A juce::var as juce::var::writeToStream writes it: its length, then that many bytes, of which the first is its
        kind. The bytes returned include the length, as juce::var::readFromStream reads them. */
    std::optional<std::string_view> valueBytes() noexcept
    {
        const auto* start = next;
        const auto length = count();

        if (! length || (size_t) *length > (size_t) (end - next))
            return std::nullopt;

        next += *length;
        return std::string_view (start, (size_t) (next - start));
    }

    /** Within its own bytes, juce::var::readFromStream reads no further than they go, and recurses and allocates for
        a declared count only in a list, which no bypass is. A text must be sound UTF-8, which juce::String takes on
        trust and would read past the end of. */
    static bool truthOf (std::string_view value)
    {
        constexpr char listKind = 7, textKind = 5; // varMarker_Array and varMarker_String in juce_Variant.cpp
        const auto kindPlace = (size_t) (value[0] & 0x7f) + 1;

        if (value.size() > kindPlace)
        {
            const auto content = value.substr (kindPlace + 1);

            if (value[kindPlace] == listKind
                || (value[kindPlace] == textKind
                    && ! juce::CharPointer_UTF8::isValidString (content.data(), (int) content.size())))
                return false;
        }

        juce::MemoryInputStream stream (value.data(), value.size(), false);
        return static_cast<bool> (juce::var::readFromStream (stream));
    }

    const char* next;
    const char* const end;
};
} // namespace halvane
