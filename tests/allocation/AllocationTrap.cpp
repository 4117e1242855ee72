// Takes the place of the C allocator for the whole program. JUCE's containers call it directly, and so do all forms
// of operator new and delete. To find a culprit, set a breakpoint on springTrap().

#include "allocation/AllocationTrap.h"

#include <cerrno>
#include <cstdlib>
#include <malloc.h>
#include <thread>

namespace
{
thread_local int* trappedCalls = nullptr;

[[gnu::noinline]] void springTrap() { ++*trappedCalls; }

void noteHeapCall()
{
    if (trappedCalls != nullptr)
        springTrap();
}
} // namespace

int countHeapCallsHere (const std::function<void()>& job)
{
    auto calls = 0;
    trappedCalls = &calls;
    job();
    trappedCalls = nullptr;
    return calls;
}

int countHeapCalls (const std::function<void()>& job)
{
    auto calls = 0;
    std::thread ([&] { calls = countHeapCallsHere (job); }).join();
    return calls;
}

extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);

#pragma GCC visibility push(default) // so that the shared libraries come here too

    void* malloc (size_t size) noexcept
    {
        noteHeapCall();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size) noexcept
    {
        noteHeapCall();
        return __libc_calloc (count, size);
    }

    void* realloc (void* memory, size_t size) noexcept
    {
        noteHeapCall();
        return __libc_realloc (memory, size);
    }

    void* aligned_alloc (size_t alignment, size_t size) noexcept
    {
        noteHeapCall();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** memory, size_t alignment, size_t size) noexcept
    {
        *memory = aligned_alloc (alignment, size);
        return *memory != nullptr ? 0 : ENOMEM;
    }

    void free (void* memory) noexcept
    {
        if (memory != nullptr)
            noteHeapCall();

        __libc_free (memory);
    }

#pragma GCC visibility pop
}
