#pragma once

#include "parameters/ParameterIds.h"

#include <algorithm>
#include <atomic>

/** The parameters that changed since the last block. Any thread may mark; one at a time drains.
    Nobody waits or allocates, and it cannot overflow, however long the host runs no audio.
*/
class PendingChanges
{
public:
    void mark (Param id) noexcept
    {
        stamps[id].store (++clock);
        anyMarked.store (true);
    }

    /** Calls back once for each marked parameter, in the order of their latest marks. */
    template <typename Callback>
    void drain (Callback&& callback) noexcept
    {
        if (! anyMarked.exchange (false))
            return;

        std::array<std::pair<uint64_t, Param>, numParameters> marks;
        auto end = marks.begin();

        for (const auto id : allParameters)
            if (stamps[id].load() != 0)
                *end++ = { stamps[id].exchange (0), id };

        std::sort (marks.begin(), end);
        std::for_each (marks.begin(), end, [&] (const auto& oldest) { callback (oldest.second); });
    }

private:
    ParameterArray<std::atomic<uint64_t>> stamps {}; // 0 while unmarked
    std::atomic<uint64_t> clock { 0 };
    std::atomic<bool> anyMarked { false };
};
