#include "core/SafeFiles.h"

#include "StrictUtf8.h"

#if JUCE_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#endif

#if ! JUCE_WINDOWS
#include <unistd.h>
#endif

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

#if ! JUCE_WINDOWS
/** Whether a file or folder is append-only (chattr +a): a file can only grow, and nothing in a folder can be renamed
    or removed, by root neither. Only the file system knows, and access() does not ask it. */
bool isAppendOnly (const juce::File& item)
{
#if JUCE_LINUX
    using Status = struct statx;
    Status status {};

    return statx (AT_FDCWD, item.getFullPathName().toRawUTF8(), 0, 0, &status) == 0
           && (status.stx_attributes_mask & STATX_ATTR_APPEND) != 0 && (status.stx_attributes & STATX_ATTR_APPEND) != 0;
#else
    juce::ignoreUnused (item);
    return false;
#endif
}
#endif

/** For a folder, whether entries can be made and removed in it; for a file, whether it can be replaced. */
bool isWritable (const juce::File& item)
{
#if JUCE_WINDOWS
    juce::ignoreUnused (item);
    return true;
#else
    // Unlike file modes, an immutable file or folder stops root too, and access() sees that.
    return access (item.getFullPathName().toRawUTF8(), item.isDirectory() ? W_OK | X_OK : W_OK) == 0
           && ! isAppendOnly (item);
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
        case std::filesystem::file_type::not_found: return FileKind::none;
        case std::filesystem::file_type::none: return FileKind::unknown; // what the error left untold
        default: return FileKind::other;
    }
}

std::optional<juce::Array<juce::File>> entriesOf (const juce::File& folder)
{
    juce::Array<juce::File> entries;
    std::error_code error;

    for (std::filesystem::directory_iterator entry (pathOf (folder), error), end; entry != end; entry.increment (error))
    {
        const auto name = entry->path().filename().native();

#if JUCE_WINDOWS
        entries.add (folder.getChildFile ("./" + juce::String (name.c_str())));
#else
        if (halvane::isStrictUtf8 (name))
            entries.add (folder.getChildFile ("./" + juce::String::fromUTF8 (name.data(), (int) name.size())));
#endif
    }

    if (error)
        return std::nullopt;

    return entries;
}

bool canEnter (const juce::File& folder)
{
    std::error_code error;
    return std::filesystem::is_directory (pathOf (folder) / ".", error);
}

bool removeAll (const juce::File& item)
{
    std::error_code error;
    return std::filesystem::remove_all (pathOf (item), error) > 0 && ! error;
}

bool canWriteIn (const juce::File& folder)
{
    auto existing = folder;

    while (kindOf (existing) == FileKind::none && existing != existing.getParentDirectory())
        existing = existing.getParentDirectory();

    return kindOf (existing) == FileKind::folder && isWritable (existing);
}

bool canReplace (const juce::File& target)
{
    const auto kind = kindOf (target);
    return (kind == FileKind::none || (kind == FileKind::file && isWritable (target)))
           && canWriteIn (target.getParentDirectory());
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
