#include "support/TemporaryHome.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
/** One line for each benchmark: its name, and the label in which it gives its figure and target. */
class FigureReporter final : public benchmark::ConsoleReporter
{
    void PrintHeader (const Run&) override {}

    void PrintRunData (const Run& run) override
    {
        if (run.run_type == Run::RT_Iteration)
            GetOutputStream() << juce::String (run.run_name.function_name).paddedRight (' ', 36) << run.report_label
                              << std::endl;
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
    return benchmark::RunSpecifiedBenchmarks (&reporter) > 0 ? 0 : 1;
}
