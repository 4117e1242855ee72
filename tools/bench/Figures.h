#pragma once

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <ctime>
#include <optional>

/** The processor time of the calling thread. Unlike the time on the wall, it does not grow on a busy machine. */
inline double threadSeconds()
{
    timespec time {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &time);
    return (double) time.tv_sec + 1.0e-9 * (double) time.tv_nsec;
}

/** Gives a benchmark's result, with a remark beside it. */
inline void report (benchmark::State& state, double figure, const juce::String& unit, const juce::String& remark)
{
    state.counters["figure"] = figure;
    state.SetLabel (
        (juce::String (figure, 2).paddedLeft (' ', 8) + " " + unit.paddedRight (' ', 16) + remark).toStdString());
}

/** What a figure must stay under, or at most reach. */
struct Target
{
    double bound;
    bool mayReach = false;

    bool isMetBy (double figure) const { return mayReach ? figure <= bound : figure < bound; }
    juce::String toString() const { return (mayReach ? "at most " : "under ") + juce::String (bound); }
};

/** The counter that marks a benchmark whose figure missed its target, which fails the bench. */
constexpr auto missedCounter = "missed";

/** Gives a benchmark's result beside its target, and marks it if the figure that is judged misses it: the result
    itself, unless another figure is given. */
inline void report (benchmark::State& state, double figure, const juce::String& unit, Target target,
                    const juce::String& remark = {}, std::optional<double> judged = {})
{
    report (state, figure, unit, "target: " + target.toString() + (remark.isEmpty() ? "" : " (" + remark + ")"));
    state.counters[missedCounter] = target.isMetBy (judged.value_or (figure)) ? 0.0 : 1.0;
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

    /** The figure is the median of the elapsed times. Far less processor time than that points to a busy machine,
        which on this shared one doubles the figure of the first instance, 10 ms, at a load of 20.

        The target is judged on the fastest of the elapsed times, or on the median processor time where that is more:
        a busy machine slows some of the runs, but not each one, and takes no processor time from the thread, while
        more work shows in both, and a wait that every run makes in the fastest. */
    void reportAgainst (benchmark::State& state, int targetMilliseconds)
    {
        std::sort (elapsed.begin(), elapsed.end());
        std::sort (busy.begin(), busy.end());
        const auto medianBusy = busy[busy.size() / 2];

        report (state, elapsed[elapsed.size() / 2], "ms", Target { (double) targetMilliseconds },
                juce::String::formatted ("fastest %.1f, slowest %.1f; processor time %.1f, at most %.1f",
                                         elapsed.front(), elapsed.back(), medianBusy, busy.back()),
                std::max (elapsed.front(), medianBusy));
    }

private:
    std::vector<double> elapsed, busy; // in milliseconds
};
