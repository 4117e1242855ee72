#pragma once

#include "clap/HostLink.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <optional>

namespace clap
{
/** On Linux the host owns the event loop. This gets JUCE's messages, timers and X11 events delivered on the host's
    main thread by the best means that the host has: a watched descriptor, else a timer, else requested callbacks.

    Every instance has a pump, and any of them serves the whole library, so instances may come and go in any order.
*/
class MessagePump final : private juce::LinuxEventLoopInternal::Listener, private juce::Thread
{
public:
    explicit MessagePump (const HostLink&);
    ~MessagePump() override;

    void onFd (int32_t, uint32_t) { dispatch(); }
    void onTimer (abi::Id) { dispatch(); }
    void onMainThread();

private:
    static void dispatch();

    void fdCallbacksChanged() override;
    void run() override;

    const HostLink& host;

    /** Readable whenever one of JUCE's descriptors is. Those are shared between the instances and change as windows
        open, whereas this one is the instance's own and stays. */
    const int epollFd;
    std::vector<int> watchedFds;

    bool hostWatchesFd = false;
    std::optional<abi::Id> hostTimer;
};
} // namespace clap
#endif
