#include "core/PresetFiles.h"

#include "core/GuardedXml.h"
#include "core/PluginProcessor.h"
#include "core/SafeFiles.h"
#include "core/ZipReader.h"

namespace
{
/** Makes a folder with its missing parents, and at the end removes those of them that have stayed empty. */
class ProvisionalFolder
{
public:
    explicit ProvisionalFolder (const juce::File& folder)
    {
        for (auto step = folder; ! step.exists() && ! made.contains (step); step = step.getParentDirectory())
            made.add (step);

        folder.createDirectory();
    }

    ~ProvisionalFolder()
    {
        for (const auto& folder : made)
            if (folder.isDirectory())
                folder.deleteFile();
    }

private:
    juce::Array<juce::File> made;

    JUCE_DECLARE_NON_COPYABLE (ProvisionalFolder)
};

/** Files and folders at any depth, sorted by path so that each folder comes ahead of its contents, without links or
    what they lead to, and without pipes, sockets, devices or names that are not UTF-8. A folder that cannot be listed
    or entered ends it, and so does an entry whose kind cannot be told. */
struct Listing
{
    juce::Array<juce::File> found;
    std::optional<juce::File> unreadable;
};

void addEverythingBelow (const juce::File& folder, Listing& listing)
{
    const auto entries = entriesOf (folder);

    if (! entries || ! canEnter (folder))
        listing.unreadable = folder;

    for (const auto& entry : entries.value_or (juce::Array<juce::File> {}))
    {
        if (listing.unreadable || entry.isSymbolicLink())
            continue;

        const auto kind = kindOf (entry);

        if (kind == FileKind::unknown)
            listing.unreadable = entry;

        if (kind != FileKind::file && kind != FileKind::folder)
            continue;

        listing.found.add (entry);

        if (kind == FileKind::folder)
            addEverythingBelow (entry, listing);
    }
}

Listing everythingBelow (const juce::File& folder)
{
    Listing listing;
    addEverythingBelow (folder, listing);
    listing.found.sort();
    return listing;
}

juce::String pathBelow (const juce::File& folder, const juce::File& file)
{
    const auto start = juce::File::addTrailingSeparator (folder.getFullPathName()).length();
    return file.getFullPathName().substring (start).replaceCharacter (juce::File::getSeparatorChar(), '/');
}

/** Whether the entry can be unpacked where its path says, inside the folder. */
bool canBeImportedAsItStands (const ZipEntry& entry, const juce::File& folder)
{
    constexpr int longestName = 255; // in bytes, on every system that Halvane runs on
    const auto isTooLong = [] (const juce::String& name) { return name.getNumBytesAsUTF8() > (size_t) longestName; };
    const auto names = splitPath (entry.path);

    return entry.isPlain && ! entry.path.startsWithChar ('/') && ! std::ranges::any_of (names, isTooLong)
           && childBelow (folder, entry.path).has_value();
}

bool unpack (const ZipEntry& entry, const juce::File& folder)
{
    const auto file = childBelow (folder, entry.path);

    if (! file)
        return false;

    if (entry.isFolder())
        return file->createDirectory();

    return file->getParentDirectory().createDirectory() && file->deleteFile() && writeNewFile (*file, entry.content);
}

bool rename (const juce::File& from, const juce::File& to)
{
    std::error_code error;
    std::filesystem::rename (pathOf (from), pathOf (to), error);
    return ! error;
}

/** Moves nothing if a link is in the way, or a file where a folder must go, or the reverse, or a place that cannot be
    written. If a move fails all the same, what was moved is taken back and what was replaced is put back. */
bool moveContents (const juce::File& source, const juce::File& target)
{
    const auto listing = everythingBelow (source);
    const auto& items = listing.found;
    const auto placeOf = [&] (const juce::File& item) { return target.getChildFile ("./" + pathBelow (source, item)); };

    const auto fits = [&] (const juce::File& item)
    {
        const auto place = placeOf (item);
        const auto kind = kindOf (place);

        if (place.isSymbolicLink() || (kind != FileKind::none && kind != kindOf (item)))
            return false;

        return kind == FileKind::folder || (item.isDirectory() ? canWriteIn (place) : canReplace (place));
    };

    if (listing.unreadable || ! std::ranges::all_of (items, fits))
        return false;

    juce::Array<juce::File> madeFolders, placedFiles;
    std::vector<std::pair<juce::File, juce::File>> replaced; // each file's place, and where it waits meanwhile

    const auto move = [&] (const juce::File& item)
    {
        const auto place = placeOf (item);

        if (item.isDirectory())
        {
            if (place.isDirectory())
                return true;

            madeFolders.add (place);
            return place.createDirectory().wasOk();
        }

        if (place.existsAsFile())
        {
            const auto aside = privateChildOf (place.getParentDirectory());

            if (! rename (place, aside))
                return false;

            replaced.emplace_back (place, aside);
        }

        if (! rename (item, place))
            return false;

        placedFiles.add (place);
        return true;
    };

    if (std::ranges::all_of (items, move))
    {
        for (const auto& [place, aside] : replaced)
            aside.deleteFile();

        return true;
    }

    for (const auto& file : placedFiles)
        file.deleteFile();

    for (const auto& [place, aside] : replaced)
        rename (aside, place);

    for (int i = madeFolders.size(); --i >= 0;)
        madeFolders[i].deleteFile();

    return false;
}

juce::File importFolderFor (const juce::File& presetFolder, const juce::File& selection)
{
    if (! selection.exists() || ! liesBelow (presetFolder, selection))
        return presetFolder;

    return kindOf (selection) == FileKind::folder ? selection : selection.getParentDirectory();
}

/** Nothing if the file was read whole, or else the file. */
std::optional<juce::File> readInto (juce::MemoryBlock& content, const juce::File& file)
{
    return file.loadFileAsData (content) ? std::nullopt : std::optional (file);
}

/** Nothing if the archive was written, or else the file or folder that could not be read. */
std::optional<juce::File> writeArchiveOf (const juce::File& folder, juce::MemoryBlock& archive)
{
    constexpr int uncompressed = 0;
    const auto listing = everythingBelow (folder);
    juce::ZipFile::Builder builder;

    if (listing.unreadable)
        return listing.unreadable;

    for (const auto& item : listing.found)
    {
        juce::MemoryBlock content;

        if (item.isDirectory())
            continue;

        if (const auto unreadable = readInto (content, item))
            return unreadable;

        builder.addEntry (new juce::MemoryInputStream (std::move (content)), uncompressed, pathBelow (folder, item),
                          item.getLastModificationTime());
    }

    juce::MemoryOutputStream stream (archive, false);

    // Only a stream that could not be read fails it.
    return builder.writeToStream (stream, nullptr) ? std::nullopt : std::optional (folder);
}
} // namespace

std::optional<juce::File> presetFileFor (const juce::File& folder, const juce::String& name)
{
    const auto names = splitPath (name);
    const auto isHidden = [] (const juce::String& part) { return part.startsWithChar ('.'); };

    if (names[names.size() - 1].trim().isEmpty() || std::ranges::any_of (names, isHidden))
        return std::nullopt;

    return childBelow (folder, name + presetExtension);
}

bool savePreset (HalvaneAudioProcessor& processor, const juce::File& file)
{
    if (! liesBelow (processor.presetFolder, file) || file.isDirectory())
        return false;

    const ProvisionalFolder folder (file.getParentDirectory());
    return processor.saveStateToFile (file);
}

ImportResult importFile (HalvaneAudioProcessor& processor, const juce::File& source, const juce::File& selection)
{
    if (kindOf (source) != FileKind::file)
        return {};

    const auto folder = importFolderFor (processor.presetFolder, selection);
    const auto name = source.getFileNameWithoutExtension();
    const auto extension = source.getFileExtension();

    if (extension == ".zip" || extension == ".ZIP")
    {
        const auto target = childBelow (folder, name);
        juce::FileInputStream archive (source);

        if (! target || ! liesBelow (folder, *target) || ! archive.openedOk())
            return {};

        return importArchive (archive, *target);
    }

    const auto file = extension == presetExtension ? presetFileFor (folder, name) : std::nullopt;
    const auto preset = parseGuardedXml (source);

    if (! file || ! liesBelow (processor.presetFolder, *file) || ! canReplace (*file)
        || ! HalvaneAudioProcessor::isLoadableState (preset.get()))
        return {};

    // Written from the file's own text before anything is loaded, so that a save that fails changes no sound, and
    // tells the host of no change.
    {
        const ProvisionalFolder madeFolders (file->getParentDirectory());

        if (! HalvaneAudioProcessor::writePresetFile (*preset, *file))
            return {};
    }

    return { processor.setStateFromFile (*file), std::nullopt };
}

ImportResult importArchive (juce::InputStream& archive, const juce::File& target, size_t maxBytes)
{
    const auto entries = readZip (archive, maxBytes);

    if (! entries)
        return {};

    const auto refused = std::ranges::find_if_not (*entries, [&] (const ZipEntry& entry)
                                                   { return canBeImportedAsItStands (entry, target); });

    if (refused != entries->end())
        return { false, refused->path };

    // Everything is written out of sight first, so that a full disk costs no existing preset.
    const ProvisionalFolder folder (target);
    const juce::TemporaryFile staging (target, privateChildOf (target));

    return { std::ranges::all_of (*entries, [&] (const ZipEntry& entry) { return unpack (entry, staging.getFile()); })
                 && moveContents (staging.getFile(), target),
             std::nullopt };
}

juce::String exportedNameOf (const juce::File& item) { return item.getFileName() + (item.isDirectory() ? ".zip" : ""); }

ExportResult exportItem (const juce::File& presetFolder, const juce::File& item, const juce::File& destination)
{
    const auto kind = kindOf (item);

    if ((item != presetFolder && ! liesBelow (presetFolder, item))
        || (kind != FileKind::folder && kind != FileKind::file))
        return {};

    juce::MemoryBlock content;

    if (const auto unreadable = kind == FileKind::folder ? writeArchiveOf (item, content) : readInto (content, item))
        return { false, unreadable, std::nullopt };

    const auto target = destination.getChildFile ("./" + exportedNameOf (item));

    if (! replaceFile (target, content))
        return { false, std::nullopt, target };

    return { true, std::nullopt, std::nullopt };
}

bool canDeleteItem (const juce::File& presetFolder, const juce::File& item)
{
    const auto folder = item.getParentDirectory();
    const auto kind = kindOf (item);

    return item.isAChildOf (presetFolder) && (folder == presetFolder || liesBelow (presetFolder, folder))
           && (item.isSymbolicLink() || kind == FileKind::file || kind == FileKind::folder);
}

bool deleteItem (const juce::File& presetFolder, const juce::File& item)
{
    // A link goes, and what it leads to stays. Pipes, sockets and devices in a folder go with it, unopened: JUCE would
    // take a socket for a folder and fail to remove it.
    return canDeleteItem (presetFolder, item) && removeAll (item);
}
