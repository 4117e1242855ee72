#pragma once

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Entries that are neither files nor folders, and a watch on actions that might wait on them for ever.

inline bool makePipe (const juce::File& file) { return mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0; }

/** A socket that nobody listens on. Its entry stays when it is closed. */
inline bool makeSocket (const juce::File& file)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = file.getFullPathName().toStdString();

    if (path.size() >= sizeof (address.sun_path))
        return false;

    path.copy (address.sun_path, path.size());
    const auto handle = socket (AF_UNIX, SOCK_STREAM, 0);
    const auto bound = bind (handle, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
    close (handle);
    return bound;
}

/** Whether the action returns within five seconds on a thread of its own. If it does not, the pipe is opened and
    closed for writing until it does, which ends any wait to open or read it, so that a test fails instead of
    hanging. */
inline bool finishesPromptly (const std::function<void()>& action, const juce::File& pipe)
{
    using namespace std::chrono_literals;
    auto finished = std::async (std::launch::async, action);

    if (finished.wait_for (5s) == std::future_status::ready)
        return true;

    while (finished.wait_for (100ms) != std::future_status::ready)
        if (const auto writer = open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); writer >= 0)
            close (writer);

    return false;
}
