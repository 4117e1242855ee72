/*
 * Unpacks a zip archive that is read into memory whole. readZip() finds the end record, which
 * leads to the central directory; readEntries() walks that directory record by record, and
 * readContent() unpacks and verifies each plain entry. The views used on the way own nothing and
 * point into one memory block that lives until readZip() returns. The result is all or nothing:
 * one bad record or entry discards those already unpacked.
 */
#include "core/ZipReader.h"

#include <array>
#include <string_view>

namespace
{
/** Part of an archive. Reading beyond its end is safe: it gives fewer bytes, or zeros. */
struct Bytes
{
    // The clamp is needed because substr() throws when the offset lies past the end, though it
    // shortens an excessive length by itself.
    Bytes from (size_t offset, size_t length = std::string_view::npos) const
    {
        return { data.substr (std::min (offset, data.size()), length) };
    }

    // Zip numbers are little-endian: the bytes 0x34 0x12 give 0x1234.
    size_t u16 (size_t offset) const { return u8 (offset) | u8 (offset + 1) << 8; }
    size_t u32 (size_t offset) const { return u16 (offset) | u16 (offset + 2) << 16; }
    // The cast matters where char is signed: 0xff would otherwise become a huge size_t instead of
    // 255.
    size_t u8 (size_t offset) const { return offset < data.size() ? (uint8_t) data[offset] : 0u; }

    std::string_view data;
};

/** What the central directory says about one entry. */
struct Record
{
    static constexpr size_t fixedLength = 46;

    // The size test makes sure that the variable parts, whose lengths stand in the fixed part, are
    // there as well.
    bool isValid() const { return bytes.data.starts_with ("PK\1\2") && bytes.data.size() >= length(); }
    size_t length() const { return fixedLength + bytes.u16 (28) + bytes.u16 (30) + bytes.u16 (32); }

    // Any method other than 0 is read as deflate; data packed in another way is left to the size
    // and checksum tests.
    bool isCompressed() const { return bytes.u16 (10) != 0; }
    size_t checksum() const { return bytes.u32 (16); }
    size_t packedSize() const { return bytes.u32 (20); }
    size_t size() const { return bytes.u32 (24); }
    size_t headerOffset() const { return bytes.u32 (42); }
    std::string_view path() const { return bytes.from (fixedLength, bytes.u16 (28)).data; }

    bool isFileOrFolder() const
    {
        constexpr size_t unstated = 0, folder = 4, file = 8;
        // The top four bits of the Unix mode give the file type. A mode of 0x81a4, an ordinary
        // file, gives 8, while a symbolic link gives 10 and is turned down.
        const auto unixType = bytes.u32 (38) >> 28;
        return unixType == unstated || unixType == folder || unixType == file;
    }

    // Runs from this record to the end of the archive, not just to the end of the record.
    Bytes bytes;
};

// In bytes as stored, before decoding.
constexpr size_t maxPathLength = 1024;

constexpr std::u32string_view upperHalfOfCodePage437 =
    U"\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee\u00ec\u00c4\u00c5"
    U"\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6\u00dc\u00a2\u00a3\u00a5\u20a7\u0192"
    U"\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba\u00bf\u2310\u00ac\u00bd\u00bc\u00a1\u00ab\u00bb"
    U"\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255d\u255c\u255b\u2510"
    U"\u2514\u2534\u252c\u251c\u2500\u253c\u255e\u255f\u255a\u2554\u2569\u2566\u2560\u2550\u256c\u2567"
    U"\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256b\u256a\u2518\u250c\u2588\u2584\u258c\u2590\u2580"
    U"\u03b1\u00df\u0393\u03c0\u03a3\u03c3\u00b5\u03c4\u03a6\u0398\u03a9\u03b4\u221e\u03c6\u03b5\u2229"
    U"\u2261\u00b1\u2265\u2264\u2320\u2321\u00f7\u2248\u00b0\u2219\u00b7\u221a\u207f\u00b2\u25a0\u00a0";

/** Windows' own archiver still writes the DOS code page; all others write UTF-8. */
juce::String decodePath (std::string_view bytes)
{
    if (juce::CharPointer_UTF8::isValidString (bytes.data(), (int) bytes.size()))
        return juce::String::fromUTF8 (bytes.data(), (int) bytes.size()).toUTF32(); // re-encodes overlong sequences

    juce::String path;

    for (const auto byte : bytes)
    {
        const auto code = (uint8_t) byte;
        // The upper half of the code page starts at 128, so byte 0x81 takes index 1, U+00FC.
        path += (juce::juce_wchar) (code < 128 ? code : upperHalfOfCodePage437[code - 128u]);
    }

    return path;
}

// Starts from all ones and inverts the result, as CRC-32 asks. Empty content therefore gives 0.
// The table is built at compile time.
uint32_t checksumOf (const juce::MemoryBlock& content)
{
    static constexpr auto crc32Table = []
    {
        std::array<uint32_t, 256> table {};

        for (uint32_t byte = 0; byte < table.size(); ++byte)
        {
            table[byte] = byte;

            for (int bit = 0; bit < 8; ++bit)
                table[byte] = (table[byte] >> 1) ^ ((table[byte] & 1) != 0 ? 0xedb88320 : 0);
        }

        return table;
    }();

    auto crc = ~uint32_t {};

    for (const auto byte : content)
        crc = crc32Table[(crc ^ (uint8_t) byte) & 0xff] ^ (crc >> 8);

    return ~crc;
}

/** Never unpacks more than the size that the record states. */
std::optional<juce::MemoryBlock> readContent (Bytes archive, Record record)
{
    // The local header has its own name and extra lengths, which may differ from the directory's.
    // With a name of 5 bytes and 28 extra bytes, the data starts 63 bytes after the header's
    // offset.
    const auto header = archive.from (record.headerOffset());
    const auto packed = header.from (30 + header.u16 (26) + header.u16 (28), record.packedSize()).data;

    using Inflater = juce::GZIPDecompressorInputStream;
    // Reads the archive's bytes in place, without a copy. It is declared before the inflater,
    // which refers to it and so has to be destroyed first.
    juce::MemoryInputStream stored (packed.data(), packed.size(), false);
    Inflater inflated (&stored, false, Inflater::deflateFormat);
    auto& source = record.isCompressed() ? static_cast<juce::InputStream&> (inflated) : stored;

    juce::MemoryBlock content;
    source.readIntoMemoryBlock (content, (juce::pointer_sized_int) record.size());

    if (content.getSize() != record.size() || checksumOf (content) != record.checksum())
        return std::nullopt;

    return content;
}

/** Counts a disk block for each name in the path, so that empty files and folders are not free. */
size_t diskSpaceOf (const juce::String& path, size_t size)
{
    // The path "a/b.txt" with 10 bytes counts as 10 + 2 * 4096 = 8202.
    return size + 4096 * (size_t) (path.retainCharacters ("/").length() + 1);
}

std::optional<std::vector<ZipEntry>> readEntries (Bytes archive, Bytes directory, size_t numEntries, size_t space)
{
    std::vector<ZipEntry> entries;

    for (size_t i = 0, packedBytes = 0; i < numEntries; ++i)
    {
        const Record record { directory };
        // Moves on before the record is checked, which does no harm: the offset is clamped, and a
        // bad record ends the loop below.
        directory = directory.from (record.length());

        // Entries that add up to more than the archive overlap, and could have us inflate it once for each of them.
        packedBytes += record.packedSize();

        if (! record.isValid() || record.path().size() > maxPathLength || packedBytes > archive.data.size())
            return std::nullopt;

        const auto path = decodePath (record.path()).replaceCharacter ('\\', '/');

        if (! record.isFileOrFolder() || record.path().find ('\0') != std::string_view::npos)
        {
            // Listed without content rather than dropped, so that the caller can see that it was
            // there.
            entries.push_back ({ path, {}, false });
            continue;
        }

        const auto spaceNeeded = diskSpaceOf (path, record.size());
        // Compared before anything is unpacked, which also keeps the subtraction below from
        // wrapping round.
        auto content = spaceNeeded <= space ? readContent (archive, record) : std::nullopt;

        if (! content)
            return std::nullopt;

        space -= spaceNeeded;
        entries.push_back ({ path, std::move (*content), true });
    }

    return entries;
}
} // namespace

std::optional<std::vector<ZipEntry>> readZip (juce::InputStream& input, size_t maxBytes)
{
    juce::MemoryBlock block;

    // Asks for one byte more than is allowed, to tell an archive of just maxBytes from a longer
    // one.
    if (input.readIntoMemoryBlock (block, (juce::pointer_sized_int) maxBytes + 1) > maxBytes)
        return std::nullopt;

    const Bytes archive { { block.begin(), block.getSize() } };
    // Searches backwards because a comment may follow the end record. If nothing is found, npos is
    // clamped to the archive's end, and the empty result fails the length test.
    const auto endRecord = archive.from (archive.data.rfind ("PK\5\6"));

    if (endRecord.data.size() < 22)
        return std::nullopt;

    return readEntries (archive, archive.from (endRecord.u32 (16)), endRecord.u16 (10), maxBytes);
}
