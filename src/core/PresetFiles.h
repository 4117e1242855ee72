#pragma once

#include <juce_core/juce_core.h>

#include <optional>

class HalvaneAudioProcessor;

// What the browser does to files. Apart from the target of an export, nothing outside the preset folder is ever
// written or deleted, and links inside it are not followed. Pipes, sockets and devices are never opened or replaced,
// and go only with a folder that is deleted. Failure is reported by the result alone.

/** Room for some 15,000 presets. */
constexpr size_t maxImportBytes = 256 << 20;

/** The file for a typed name such as "Foo/Bar". Nothing for a name that is blank, hidden or leaves the folder. */
std::optional<juce::File> presetFileFor (const juce::File& folder, const juce::String& name);

/** Saves the current sound inside the processor's preset folder, making the folders on the way. */
bool savePreset (HalvaneAudioProcessor&, const juce::File&);

/** Whether an import was made, and if an archive was refused for an entry that cannot be imported as it stands, which,
    by its path in the archive. */
struct ImportResult
{
    bool imported = false;
    std::optional<juce::String> refusedEntry;
};

/** Unpacks a zip archive into a new folder named after it, or saves a preset and then loads it. Either lands in the
    selected folder, beside the selected preset, or else in the preset folder. The sound changes only once the preset
    is saved. */
ImportResult importFile (HalvaneAudioProcessor&, const juce::File& source, const juce::File& selection);

/** Unpacks the files and folders of an untrusted zip archive into the target, replacing files of the same names.
    Changes nothing if the archive is damaged or too large, if an entry cannot be imported as it stands (it leaves the
    target, has an absolute path, is a link or a device, or has a name that cannot be made), or if something is in
    the way of an entry: a link, a file where a folder must go or the reverse, or a place that cannot be written. */
ImportResult importArchive (juce::InputStream&, const juce::File& target, size_t maxBytes = maxImportBytes);

/** The name of the file that exportItem() writes. */
juce::String exportedNameOf (const juce::File& item);

/** Whether an export was written, and if not, the file or folder of the item that could not be read, or else the
    file that could not be written. */
struct ExportResult
{
    bool written = false;
    std::optional<juce::File> unreadable, unwritable;
};

/** Puts a copy of a preset, or a zip archive of a folder, into the destination folder. Writes nothing unless every
    file and folder of the item can be read, entered and told apart. Names that are not UTF-8 are left out, as the
    browser leaves them out. */
ExportResult exportItem (const juce::File& presetFolder, const juce::File& item, const juce::File& destination);

/** Any file, folder or link inside the preset folder can be deleted, but not that folder itself. A link is deleted as
    itself, and nothing is deleted through one. */
bool canDeleteItem (const juce::File& presetFolder, const juce::File& item);
bool deleteItem (const juce::File& presetFolder, const juce::File& item);
