#include "core/PresetFolder.h"

#include "BinaryData.h"
#include "core/SafeFiles.h"
#include "core/ZipReader.h"

#include <cstring>
#include <mutex>

namespace
{
constexpr auto markerPath = "Factory/20 Reflector.twpreset";

/** Stands in for the marker where it cannot be written: Factory is a link, which nothing is written through, or it
    cannot be changed. Folders from before it are told apart by their marker alone, and lack this file. */
constexpr auto standInPath = "hlv_bank.txt";
constexpr auto standInText =
    "The presets of the bank have been installed in this folder. To have the next instance write "
    "those that are missing again, delete them and this file, and a link named Factory that leads nowhere.\n";

/** Writes the file unless it is there, or its path passes through a link, which the browser would not write
    through either. */
void install (const ZipEntry& entry, const juce::File& presetFolder)
{
    const auto file = presetFolder.getChildFile (entry.path);

    // What is there may be the user's own edit.
    if (! entry.isPlain || entry.isFolder() || file.exists() || ! liesBelow (presetFolder, file))
        return;

    // Another process may be making the same folder, so only the write itself tells.
    file.getParentDirectory().createDirectory();
    replaceFile (file, entry.content);
}
} // namespace

juce::File getDefaultPresetFolder()
{
#if JUCE_WINDOWS
    constexpr auto location = juce::File::commonApplicationDataDirectory;
#elif JUCE_MAC
    constexpr auto location = juce::File::userMusicDirectory;
#else
    constexpr auto location = juce::File::userApplicationDataDirectory;
#endif

    return juce::File::getSpecialLocation (location).getChildFile ("Tarnwell/HLV");
}

juce::File getDefaultPresetFile (const juce::File& presetFolder)
{
    return presetFolder.getChildFile ("User/Default.twpreset");
}

void installFactoryPresets (const juce::File& presetFolder)
{
    static std::mutex oneAtATime;
    const std::scoped_lock lock (oneAtATime);

    const auto marker = presetFolder.getChildFile (markerPath), standIn = presetFolder.getChildFile (standInPath);

    if (marker.exists() || standIn.existsAsFile())
        return;

    // A link that leads nowhere is not made by a first install: the bank went with the drive that it leads to, and
    // what is missing here was deleted since.
    if (const auto factory = marker.getParentDirectory();
        factory.isSymbolicLink() && kindOf (factory) == FileKind::none)
    {
        replaceFile (standIn, juce::MemoryBlock (standInText, std::strlen (standInText)));
        return;
    }

    juce::MemoryInputStream archive (BinaryData::presets_zip, (size_t) BinaryData::presets_zipSize, false);
    auto entries = readZip (archive, 16 << 20).value_or (std::vector<ZipEntry> {});

    // The marker comes last, so that another process never takes half a bank for a whole one. It follows a file that
    // could not be written, too: a folder on a drive that is gone, or one that is read-only, would fail the same way
    // in every new instance, and each of them would bring back the presets that the user has deleted.
    std::stable_partition (entries.begin(), entries.end(), [] (const auto& entry) { return entry.path != markerPath; });

    for (const auto& entry : entries)
        install (entry, presetFolder);

    if (kindOf (marker) != FileKind::file)
        replaceFile (standIn, juce::MemoryBlock (standInText, std::strlen (standInText)));

    removeAll (presetFolder.getChildFile ("__MACOSX"));
}
