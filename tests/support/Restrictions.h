#pragma once

#include <juce_core/juce_core.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Files that cannot be changed or read, also by root, as a user meets them on a locked or shared drive.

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

/** While this lives, the calling thread is held to file modes as any user is, also when it runs as root: it gives up
    the capabilities that override them, and takes them back at the end. Other threads keep theirs. */
class HeedFileModes
{
public:
    HeedFileModes()
    {
        syscall (SYS_capget, &header, saved);
        auto reduced = *saved;

        for (const auto capability : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH })
            reduced.effective &= ~(1u << capability);

        __user_cap_data_struct data[2] { reduced, saved[1] };
        syscall (SYS_capset, &header, data);
    }

    ~HeedFileModes() { syscall (SYS_capset, &header, saved); }

private:
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct saved[2] {};

    JUCE_DECLARE_NON_COPYABLE (HeedFileModes)
};
