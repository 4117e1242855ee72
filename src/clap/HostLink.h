#pragma once

#include "clap/AbiExtensions.h"

namespace clap
{
/** The requests that a plug-in makes of its host. Those for which the host lacks the extension come to nothing. */
class HostLink
{
public:
    explicit HostLink (const abi::Host& hostRecord) : record (hostRecord) {}

    /** Any thread. Asks for a call of Client::onMainThread(). */
    void requestCallback() const { record.requestCallback (&record); }

    void requestFlush() const { call (&abi::HostParams::requestFlush); }
    void rescan (uint32_t what) const { call (&abi::HostParams::rescan, what); }
    void markDirty() const { call (&abi::HostState::markDirty); }

    bool requestResize (uint32_t w, uint32_t h) const { return call (&abi::HostGui::requestResize, w, h); }

    bool addTimer (uint32_t periodMs, abi::Id& id) const { return call (&abi::HostTimers::add, periodMs, &id); }
    void removeTimer (abi::Id id) const { call (&abi::HostTimers::remove, id); }

    bool addFd (int fd) const { return call (&abi::HostFds::add, fd, abi::HostFds::readable); }
    void removeFd (int fd) const { call (&abi::HostFds::remove, fd); }

    /** Audio thread. The extension was looked up beforehand, so that this asks nothing else of the host. */
    void tailChanged() const
    {
        if (tail != nullptr && tail->changed != nullptr)
            tail->changed (&record);
    }

private:
    template <typename Extension, typename Result, typename... Args>
    Result call (Result (*Extension::*function) (const abi::Host*, Args...), Args... args) const
    {
        const auto* extension = static_cast<const Extension*> (record.getExtension (&record, Extension::id));

        if (extension == nullptr || extension->*function == nullptr)
            return Result();

        return (extension->*function) (&record, args...);
    }

    const abi::Host& record;
    const abi::HostTail* const tail =
        static_cast<const abi::HostTail*> (record.getExtension (&record, abi::HostTail::id));
};
} // namespace clap
