#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** A regular file or a folder of a zip archive. */
struct ZipEntry
{
    /** As stored, with "/" between the names. It may well lead out of the folder that it is applied to. */
    juce::String path;
    juce::MemoryBlock content;

    /** False for a link, a device or a pipe, whose content is not unpacked, and for a path with a zero byte, which no
        file can have and which the path stops short of. */
    bool isPlain = true;

    bool isFolder() const { return path.endsWithChar ('/'); }
};

/** Unpacks an untrusted archive in memory. Gives nothing if any part of it is damaged, or if it would take more than
    maxBytes of disk space.

    juce::ZipFile cannot tell a damaged entry from a sound one: it checks neither sizes nor checksums.
*/
std::optional<std::vector<ZipEntry>> readZip (juce::InputStream&, size_t maxBytes);
