#include "bench/Figures.h"
#include "support/TemporaryHome.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
/** One line for each benchmark: its name, and the label in which it gives its figure and target. It keeps the names
    of those that missed their targets. */
class FigureReporter final : public benchmark::ConsoleReporter
{
public:
    juce::StringArray missed;

private:
    void PrintHeader (const Run&) override {}

    void PrintRunData (const Run& run) override
    {
        if (run.run_type != Run::RT_Iteration)
            return;

        const auto name = juce::String (run.run_name.function_name);
        const auto counter = run.counters.find (missedCounter);
        const auto isMissed = counter != run.counters.end() && counter->second.value > 0.0;
        GetOutputStream() << name.paddedRight (' ', 36) << run.report_label << (isMissed ? "  MISSED" : "")
                          << std::endl;

        if (isMissed)
            missed.add (name);
    }
};
} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI framework;
    FigureReporter reporter;

    if (benchmark::RunSpecifiedBenchmarks (&reporter) == 0)
        return 1;

    if (! reporter.missed.isEmpty())
    {
        std::cerr << "Missed their targets: " << reporter.missed.joinIntoString (", ") << std::endl;
        return 1;
    }

    return 0;
}
