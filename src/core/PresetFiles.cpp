#include "core/PresetFiles.h"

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

/** Files and folders at any depth, each folder ahead of its contents, without links or what they lead to, and
    without pipes, sockets or devices, nor names that are not UTF-8. */
juce::Array<juce::File> everythingBelow (const juce::File& folder)
{
    juce::Array<juce::File> found;

    for (const auto& entry : entriesOf (folder).value_or (juce::Array<juce::File> {}))
    {
        const auto kind = kindOf (entry);

        if (entry.isSymbolicLink() || kind == FileKind::none || kind == FileKind::other)
            continue;

        found.add (entry);

        if (kind == FileKind::folder)
            found.addArray (everythingBelow (entry));
    }

    return found;
}

juce::String pathBelow (const juce::File& folder, const juce::File& file)
{
    const auto start = juce::File::addTrailingSeparator (folder.getFullPathName()).length();
    return file.getFullPathName().substring (start).replaceCharacter (juce::File::getSeparatorChar(), '/');
}

bool unpack (const ZipEntry& entry, const juce::File& folder)
{
    const auto file = childBelow (folder, entry.path);

    if (! file)
        return true;

    if (entry.isFolder())
        return file->createDirectory();

    return file->getParentDirectory().createDirectory() && file->deleteFile() && writeNewFile (*file, entry.content);
}

/** Moves nothing if a link is in the way, or a file where a folder must go, or the reverse. */
bool moveContents (const juce::File& source, const juce::File& target)
{
    const auto items = everythingBelow (source);
    const auto placeOf = [&] (const juce::File& item) { return target.getChildFile ("./" + pathBelow (source, item)); };

    const auto fits = [&] (const juce::File& item)
    {
        const auto place = placeOf (item);
        const auto kind = kindOf (place);
        return ! place.isSymbolicLink() && (kind == FileKind::none || kind == kindOf (item));
    };

    const auto move = [&] (const juce::File& item)
    { return item.isDirectory() ? placeOf (item).createDirectory().wasOk() : item.replaceFileIn (placeOf (item)); };

    return std::ranges::all_of (items, fits) && std::ranges::all_of (items, move);
}

juce::File importFolderFor (const juce::File& presetFolder, const juce::File& selection)
{
    if (! selection.exists() || ! liesBelow (presetFolder, selection))
        return presetFolder;

    return kindOf (selection) == FileKind::folder ? selection : selection.getParentDirectory();
}

bool writeArchiveOf (const juce::File& folder, juce::MemoryBlock& archive)
{
    constexpr int uncompressed = 0;
    juce::ZipFile::Builder builder;

    for (const auto& item : everythingBelow (folder))
        if (! item.isDirectory())
            builder.addFile (item, uncompressed, pathBelow (folder, item));

    juce::MemoryOutputStream stream (archive, false);
    return builder.writeToStream (stream, nullptr);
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

bool importFile (HalvaneAudioProcessor& processor, const juce::File& source, const juce::File& selection)
{
    if (kindOf (source) != FileKind::file)
        return false;

    const auto folder = importFolderFor (processor.presetFolder, selection);
    const auto name = source.getFileNameWithoutExtension();
    const auto extension = source.getFileExtension();

    if (extension == ".zip" || extension == ".ZIP")
    {
        const auto target = childBelow (folder, name);
        juce::FileInputStream archive (source);

        return target && liesBelow (folder, *target) && archive.openedOk() && importArchive (archive, *target);
    }

    const auto file = extension == presetExtension ? presetFileFor (folder, name) : std::nullopt;
    return file && processor.setStateFromFile (source) && savePreset (processor, *file);
}

bool importArchive (juce::InputStream& archive, const juce::File& target, size_t maxBytes)
{
    const auto entries = readZip (archive, maxBytes);

    if (! entries)
        return false;

    // Everything is written out of sight first, so that a full disk costs no existing preset.
    const ProvisionalFolder folder (target);
    const juce::TemporaryFile staging (target, privateChildOf (target));

    return std::ranges::all_of (*entries, [&] (const ZipEntry& entry) { return unpack (entry, staging.getFile()); })
           && moveContents (staging.getFile(), target);
}

juce::String exportedNameOf (const juce::File& item) { return item.getFileName() + (item.isDirectory() ? ".zip" : ""); }

bool exportItem (const juce::File& presetFolder, const juce::File& item, const juce::File& destination)
{
    if (item != presetFolder && ! liesBelow (presetFolder, item))
        return false;

    const auto kind = kindOf (item);
    juce::MemoryBlock content;

    return (kind == FileKind::folder ? writeArchiveOf (item, content)
                                     : kind == FileKind::file && item.loadFileAsData (content))
           && replaceFile (destination.getChildFile ("./" + exportedNameOf (item)), content);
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
