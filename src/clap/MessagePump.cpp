/*
 * Runs JUCE's Linux event callbacks whenever the host calls in. The constructor tries the host's
 * means in turn and keeps the first that works, and each of them ends in dispatch().
 * fdCallbacksChanged() keeps the epoll set equal to the descriptors that JUCE has registered.
 */
#include "clap/MessagePump.h"

#if JUCE_LINUX
#include <sys/epoll.h>
#include <unistd.h>

namespace clap
{
namespace
{
using EventLoop = juce::LinuxEventLoopInternal;
constexpr int pollingPeriodMs = 16;
} // namespace

MessagePump::MessagePump (const HostLink& link)
    : Thread ("CLAP message pump"), host (link), epollFd (epoll_create1 (EPOLL_CLOEXEC))
{
    EventLoop::registerLinuxEventLoopListener (*this);
    // The listener hears only of later changes, so the descriptors that exist already are added
    // here.
    fdCallbacksChanged();

    if (abi::Id timer; epollFd >= 0 && host.addFd (epollFd))
        hostWatchesFd = true;
    else if (host.addTimer (pollingPeriodMs, timer))
        hostTimer = timer;
    else
        startThread();
}

MessagePump::~MessagePump()
{
    // Waits without limit, since run() uses members that are about to go.
    stopThread (-1);

    if (hostTimer.has_value())
        host.removeTimer (*hostTimer);

    if (hostWatchesFd)
        host.removeFd (epollFd);

    // Comes before the close, so that no change of descriptors reaches a closed epoll set.
    EventLoop::deregisterLinuxEventLoopListener (*this);
    close (epollFd);
}

void MessagePump::onMainThread()
{
    // Other parts request this callback as well; it needs to dispatch only if the thread is the
    // means in use.
    if (isThreadRunning())
        dispatch();
}

void MessagePump::dispatch()
{
    // All of them, readable or not: none blocks, and Xlib may hold events that it has already taken off its socket.
    for (const auto fd : EventLoop::getRegisteredFds())
        EventLoop::invokeEventLoopCallbackForFd (fd);
}

void MessagePump::fdCallbacksChanged()
{
    // The loop goes over the old list while the member already holds the new one.
    for (const auto fd : std::exchange (watchedFds, EventLoop::getRegisteredFds()))
        epoll_ctl (epollFd, EPOLL_CTL_DEL, fd, nullptr);

    epoll_event readable { .events = EPOLLIN, .data = {} };

    for (const auto fd : watchedFds)
        epoll_ctl (epollFd, EPOLL_CTL_ADD, fd, &readable);
}

void MessagePump::run()
{
    for (; ! threadShouldExit(); wait (pollingPeriodMs))
        host.requestCallback();
}
} // namespace clap
#endif
