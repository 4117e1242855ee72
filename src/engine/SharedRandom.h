#pragma once

#include <atomic>
#include <cstdint>

/** A random sequence that starts alike in every process, and that the audio threads of all instances may draw from. */
class SharedRandom
{
public:
    /** 0 to 1, both included. */
    float nextRandomUnit() noexcept { return (float) (advance() & 0x7fffffff) * 0x1p-31f; }

    /** -1 to 1. */
    float nextRandomBipolar() noexcept { return (float) (int32_t) advance() * 0x1p-31f; }

private:
    uint32_t advance() noexcept
    {
        constexpr uint32_t multiplier = 16807;
        auto seed = twsp_randSeed.load (std::memory_order_relaxed);

        while (! twsp_randSeed.compare_exchange_weak (seed, seed * multiplier, std::memory_order_relaxed))
        {
        }

        return seed * multiplier;
    }

    std::atomic<uint32_t> twsp_randSeed { 1337 };
};
