#pragma once

#include <juce_core/juce_core.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

// Files that cannot be changed, also by root, as a user meets them on a locked or shared drive.

/** While this lives, the file or folder carries an attribute of ext4 and its kin: FS_IMMUTABLE_FL (chattr +i) lets
    nothing change it, FS_APPEND_FL (chattr +a) lets nothing be renamed or removed in a folder or replace a file, though
    file modes allow it. Setting either needs root; failed() says why it could not be set. */
class FileAttribute
{
public:
    FileAttribute (const juce::File& fileToRestrict, int attribute) : file (fileToRestrict), flag (attribute)
    {
        if (! change (true))
            why = std::strerror (errno);
    }

    ~FileAttribute()
    {
        if (why.empty())
            change (false);
    }

    /** Nothing if the attribute is set, or else why not. */
    const std::string& failed() const { return why; }

private:
    bool change (bool set) const
    {
        const auto handle = open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

        if (handle < 0)
            return false;

        int flags = 0;
        auto changed = ioctl (handle, FS_IOC_GETFLAGS, &flags) == 0;
        flags = set ? flags | flag : flags & ~flag;
        changed = changed && ioctl (handle, FS_IOC_SETFLAGS, &flags) == 0;

        const auto error = errno;
        close (handle);
        errno = error;
        return changed;
    }

    const juce::File file;
    const int flag;
    std::string why;

    JUCE_DECLARE_NON_COPYABLE (FileAttribute)
};
