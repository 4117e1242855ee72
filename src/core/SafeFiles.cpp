#include "core/SafeFiles.h"

namespace
{
bool isOrdinaryName (const juce::String& name)
{
#if JUCE_WINDOWS
    // A colon names a drive or a stream, trailing dots and blanks are dropped, and devices exist in every folder.
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();
    const auto isPort = (stem.startsWith ("COM") || stem.startsWith ("LPT")) && stem.length() == 4
                        && juce::CharacterFunctions::isDigit (stem[3]);
    const auto isDevice = isPort || juce::StringArray { "CON", "PRN", "AUX", "NUL" }.contains (stem);

    return ! (isDevice || name.containsChar (':') || name.endsWithChar ('.') || name.endsWithChar (' '));
#else
    return ! name.containsOnly ("."); // JUCE would neither list nor delete a "..."
#endif
}
} // namespace

std::filesystem::path pathOf (const juce::File& file)
{
    return reinterpret_cast<const char8_t*> (file.getFullPathName().toRawUTF8());
}

FileKind kindOf (const juce::File& file)
{
    std::error_code error;

    switch (std::filesystem::status (pathOf (file), error).type())
    {
        case std::filesystem::file_type::regular: return FileKind::file;
        case std::filesystem::file_type::directory: return FileKind::folder;
        case std::filesystem::file_type::none:
        case std::filesystem::file_type::not_found: return FileKind::none;
        default: return FileKind::other;
    }
}

juce::StringArray splitPath (const juce::String& path) { return juce::StringArray::fromTokens (path, "/\\", {}); }

std::optional<juce::File> childBelow (const juce::File& folder, const juce::String& path)
{
    auto names = splitPath (path);
    names.removeEmptyStrings (false);
    names.removeString (".");

    if (names.isEmpty() || ! std::all_of (names.begin(), names.end(), isOrdinaryName))
        return std::nullopt;

    return folder.getChildFile ("./" + names.joinIntoString ("/")); // a leading "~" would mean a home folder
}

bool liesBelow (const juce::File& folder, const juce::File& file)
{
    if (! file.isAChildOf (folder))
        return false;

    for (auto step = file; step != folder; step = step.getParentDirectory())
        if (step.isSymbolicLink())
            return false;

    return true;
}

juce::File privateChildOf (const juce::File& folder) { return folder.getChildFile ("." + juce::Uuid().toString()); }

bool writeNewFile (const juce::File& file, const juce::MemoryBlock& content)
{
    if (juce::FileOutputStream stream (file); stream.openedOk())
        stream << content;

    // The stream does not report every write that a full disk cuts short.
    return file.existsAsFile() && file.getSize() == (juce::int64) content.getSize();
}

bool replaceFile (const juce::File& target, const juce::MemoryBlock& content)
{
    const juce::TemporaryFile temporary (target, privateChildOf (target.getParentDirectory()));
    const auto kind = kindOf (target);

    return (kind == FileKind::none || kind == FileKind::file) && writeNewFile (temporary.getFile(), content)
           && temporary.getFile().replaceFileIn (target);
}
