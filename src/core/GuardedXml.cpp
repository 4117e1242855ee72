#include "core/GuardedXml.h"

#include "core/SafeFiles.h"

#include <charconv>
#include <string_view>

namespace
{
using Text = std::string_view;

constexpr auto maxDepth = 16; // a preset has three levels

/** The five named references and the numbered ones. JUCE parses what any other stands for as markup. */
bool isPlainReference (Text name)
{
    if (! name.starts_with ('#'))
        return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";

    const auto isHex = name.starts_with ("#x");
    const auto* end = name.data() + name.size();
    uint32_t code = 0;
    return std::from_chars (name.data() + (isHex ? 2 : 1), end, code, isHex ? 16 : 10).ptr == end && 0 < code
           && code <= 0x10ffff;
}

bool hasOnlyPlainReferences (Text text)
{
    for (auto at = text.find ('&'); at != Text::npos; at = text.find ('&', at + 1))
    {
        const auto window = text.substr (at + 1, 10);

        if (const auto end = window.find (';'); end == Text::npos || ! isPlainReference (window.substr (0, end)))
            return false;
    }

    return true;
}

/** The length of the tag that the text starts with, or 0. A "<" inside it, even in quotes, spoils it: after an error
    JUCE reads on from the middle of a tag.
*/
size_t tagLength (Text text)
{
    char quote = 0;

    for (size_t i = 1; i < text.size() && text[i] != '<'; ++i)
    {
        if (quote == 0 && text[i] == '>')
            return i + 1;

        if (quote == 0 ? text[i] == '"' || text[i] == '\'' : text[i] == quote)
            quote = quote == 0 ? text[i] : 0;
    }

    return 0;
}

/** The length of the comment or declaration that the text starts with, or 0. */
size_t remarkLength (Text text)
{
    for (const auto& [open, close] : { std::pair<Text, Text> { "<!--", "-->" }, { "<?", "?>" } })
        if (text.starts_with (open))
            if (const auto end = text.find (close, open.size()); end != Text::npos)
                return end + close.size();

    return 0;
}

/** Whether the text holds nothing but shallow elements, plain text, comments and, around them, declarations. */
bool isTame (Text text)
{
    auto depth = 0;

    for (auto start = text.find ('<'); start != Text::npos; start = text.find ('<'))
    {
        const auto rest = text.substr (start);
        const auto isRemark = rest.starts_with ("<!") || rest.starts_with ("<?");
        const auto length = isRemark ? remarkLength (rest) : tagLength (rest);

        if (length == 0 || ! hasOnlyPlainReferences (text.substr (0, isRemark ? start : start + length)))
            return false;

        if (depth > 0 && rest.starts_with ("<?")) // JUCE loops for ever if text follows it
            return false;

        if (! isRemark)
            depth += rest[1] == '/' ? -1 : rest[length - 2] == '/' ? 0 : 1;

        if (depth < 0 || depth > maxDepth)
            return false;

        text.remove_prefix (start + length);
    }

    return depth == 0;
}

std::unique_ptr<juce::XmlElement> parseBytes (const void* data, size_t size)
{
    // JUCE reads one byte past a text that holds nothing but a UTF-8 byte-order mark.
    if (size > maxXmlBytes || Text (static_cast<const char*> (data), size) == "\xef\xbb\xbf")
        return nullptr;

    return parseGuardedXml (juce::String::createStringFromData (data, (int) size));
}
} // namespace

std::unique_ptr<juce::XmlElement> parseGuardedXml (const juce::String& text)
{
    if (text.getNumBytesAsUTF8() > maxXmlBytes)
        return nullptr;

    const juce::String canonical (text.toUTF32()); // so that no "<" hides in an overlong encoding
    return isTame (canonical.toRawUTF8()) ? juce::parseXML (canonical) : nullptr;
}

std::unique_ptr<juce::XmlElement> parseGuardedXml (const juce::File& file)
{
    juce::MemoryBlock bytes;

    // Opening a pipe or a device could wait for ever.
    if (kindOf (file) != FileKind::file)
        return nullptr;

    if (const auto size = file.getSize(); size <= 0 || (size_t) size > maxXmlBytes || ! file.loadFileAsData (bytes))
        return nullptr;

    return parseBytes (bytes.getData(), bytes.getSize());
}

std::unique_ptr<juce::XmlElement> parseGuardedHostState (const void* data, int sizeInBytes)
{
    constexpr auto headerSize = 8;
    const auto* bytes = static_cast<const char*> (data);

    if (bytes == nullptr || sizeInBytes <= headerSize || Text (bytes, 4) != "VC2!")
        return nullptr;

    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    return length > 0 ? parseBytes (bytes + headerSize, (size_t) std::min (length, sizeInBytes - headerSize)) : nullptr;
}
