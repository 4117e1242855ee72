#pragma once

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <ctime>

/** The processor time of the calling thread. Unlike the time on the wall, it does not grow on a busy machine. */
inline double threadSeconds()
{
    timespec time {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &time);
    return (double) time.tv_sec + 1.0e-9 * (double) time.tv_nsec;
}

/** Gives a benchmark's result, with its target or another remark beside it. */
inline void report (benchmark::State& state, double figure, const juce::String& unit, const juce::String& remark)
{
    state.counters["figure"] = figure;
    state.SetLabel (
        (juce::String (figure, 2).paddedLeft (' ', 8) + " " + unit.paddedRight (' ', 16) + remark).toStdString());
}

/** How long something took, each time that it was done. */
class Timings
{
public:
    template <typename Job>
    void measure (Job&& job)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes(), busyAtStart = threadSeconds();
        job();
        busy.push_back (1000.0 * (threadSeconds() - busyAtStart));
        elapsed.push_back (juce::Time::getMillisecondCounterHiRes() - start);
    }

    /** The figure is the median of the elapsed times. Far less processor time than that points to a busy machine. */
    void reportAgainst (benchmark::State& state, int targetMilliseconds)
    {
        std::sort (elapsed.begin(), elapsed.end());
        std::sort (busy.begin(), busy.end());

        report (state, elapsed[elapsed.size() / 2], "ms",
                juce::String::formatted ("target: under %d (slowest %.1f; processor time %.1f, at most %.1f)",
                                         targetMilliseconds, elapsed.back(), busy[busy.size() / 2], busy.back()));
    }

private:
    std::vector<double> elapsed, busy; // in milliseconds
};
