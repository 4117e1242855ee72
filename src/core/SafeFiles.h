#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <optional>
#include <string_view>

// File work on names that come from outside, and on files that must not be lost.

/** A file's full name as the standard library's path, read as UTF-8 whatever the locale. */
std::filesystem::path pathOf (const juce::File&);

/** What a path holds, as reached through any links. JUCE takes a pipe for a file, and a socket or a block device for a
    folder: opening any of them may wait for another process, or read without end. */
enum class FileKind
{
    none,
    file,
    folder,
    other,
    unknown // it cannot be told: a folder on the way can be listed but not entered, say
};

FileKind kindOf (const juce::File&);

/** A folder's entries, in no order, or nothing if it cannot be listed to the end. On POSIX a name is any bytes, and one
    that is not strict UTF-8 is left out: no path that JUCE makes could name it again. */
std::optional<juce::Array<juce::File>> entriesOf (const juce::File& folder);

/** Whether what is in the folder can be told apart and reached. Listing a folder takes leave to read it, but reaching
    its entries takes leave to enter it. */
bool canEnter (const juce::File& folder);

/** Removes a file, or a folder with everything in it, without listing it through JUCE. A link goes as itself. */
bool removeAll (const juce::File&);

/** Whether entries can be made, renamed and removed in the folder, or in the nearest folder above it that exists, which
    the folders on the way would be made in. On POSIX this sees file modes and immutable folders, and on Linux
    append-only ones, in which nothing made can be taken back; elsewhere, only the attempt tells. */
bool canWriteIn (const juce::File& folder);

/** Whether a file could be written there: nothing is there, or a file that may be replaced, and the folder can be
    written in. On POSIX this sees file modes and immutable files, and on Linux append-only ones; elsewhere, only the
    attempt tells. */
bool canReplace (const juce::File& target);

/** The names of a path with "/" or "\" between them. */
juce::StringArray splitPath (const juce::String& path);

/** What a relative path names below a folder. Unlike juce::File::getChildFile(), this cannot leave the folder: it gives
    nothing for an empty path, for "..", and for names that the system would take for something else than a file. */
std::optional<juce::File> childBelow (const juce::File& folder, const juce::String& path);

/** Whether the file lies below the folder, with no link on the way and without being one. It need not exist. */
bool liesBelow (const juce::File& folder, const juce::File& file);

/** A hidden name in the folder that nobody else can know. */
juce::File privateChildOf (const juce::File& folder);

/** Writes a file that does not exist yet, in a folder that does. */
bool writeNewFile (const juce::File&, const juce::MemoryBlock& content);

/** Leaves either the complete new file, or whatever was there before. Replaces nothing but a file. */
bool replaceFile (const juce::File& target, const juce::MemoryBlock& content);
