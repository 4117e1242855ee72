// What it takes to have an instance, and to change its sound.

#include "bench/Figures.h"
#include "bench/Player.h"
#include "core/PresetTree.h"

#include <malloc.h>

namespace
{
double megabytesOnTheHeap()
{
    const auto heap = mallinfo2();
    return 1.0e-6 * (double) (heap.uordblks + heap.hblkhd);
}

void memory (benchmark::State& state)
{
    const Player first;

    for (auto _ : state)
    {
        const auto before = megabytesOnTheHeap();
        const auto instance = std::make_unique<HalvaneAudioProcessor> (first.folder.path);
        instance->prepareToPlay (48000.0, 512);
        report (state, megabytesOnTheHeap() - before, "MB at 48 kHz", Target { 8.0 });
    }
}

/** Up to the point where it can play. The first on a machine also installs the bank. */
void create (benchmark::State& state, bool isFirst)
{
    const TemporaryFolder folder;
    std::vector<std::unique_ptr<HalvaneAudioProcessor>> instances; // kept, so that each needs fresh memory
    Timings timings;

    for (auto _ : state)
    {
        if (isFirst)
            folder.path.deleteRecursively();
        else
            installFactoryPresets (folder.path);

        timings.measure (
            [&] {
                instances.emplace_back (std::make_unique<HalvaneAudioProcessor> (folder.path))
                    ->prepareToPlay (48000.0, 512);
            });
    }

    timings.reportAgainst (state, 20);
}

/** Every preset of the bank in turn, from its file, while the previous one plays. */
void loadPreset (benchmark::State& state)
{
    Player player;
    const PresetTree bank (player.folder.path);
    Timings timings;

    for (auto _ : state)
    {
        for (int index = 0; index < bank.getPresetCount(); ++index)
        {
            const auto file = bank.findPreset (index);
            player.playNoise();
            timings.measure ([&] { player.processor.setStateFromFile (file); });
        }
    }

    timings.reportAgainst (state, 5);
}

BENCHMARK (memory)->Iterations (1);
BENCHMARK_CAPTURE (create, first, true)->Iterations (10);
BENCHMARK_CAPTURE (create, another, false)->Iterations (20);
BENCHMARK (loadPreset)->Iterations (2);
} // namespace
