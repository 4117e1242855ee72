// What the editor costs in a real window of 900 x 450, rendered in software and driven by its own timer.

#include "bench/Figures.h"
#include "bench/Player.h"

#include <thread>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); // in no header
}

namespace
{
constexpr int levelsPage = 0, diffusionPage = 1, algorithmPage = 2;

/** Returns once the window is painted. */
std::unique_ptr<juce::AudioProcessorEditor> openWindow (HalvaneAudioProcessor& processor)
{
    processor.openGLmode = false;

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->getPeer()->performAnyPendingRepaintsNow();
    return editor;
}

void openEditor (benchmark::State& state)
{
    Player player;
    Timings timings;

    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        timings.measure ([&] { editor = openWindow (player.processor); });
    }

    timings.reportAgainst (state, 200);
}

/** Plays bursts of noise at the pace of a sound card, so that the meters and the envelope keep moving. */
void playInRealTime (const std::stop_token& stop, Player& player)
{
    const std::chrono::duration<double> turnLength (Player::framesPerTurn / player.sampleRate);
    const auto start = std::chrono::steady_clock::now();

    for (int turn = 0; ! stop.stop_requested(); ++turn)
    {
        std::this_thread::sleep_until (start + turn * turnLength);
        turn % 8 < 4 ? player.playNoise() : player.playSilence();
    }
}

/** Sleeps between messages as a host does. JUCE's own loop with a time limit wakes up every millisecond. */
void runFor (int milliseconds)
{
    auto isOver = false;
    juce::Timer::callAfterDelay (milliseconds, [&isOver] { isOver = true; });

    while (! isOver)
        juce::dispatchNextMessageOnSystemQueue (false);
}

/** The share that the message thread takes. */
void shareOfACore (benchmark::State& state, Player& player, int target)
{
    const auto editor = openWindow (player.processor);
    const std::jthread audio (playInRealTime, std::ref (player));
    runFor (300);

    const auto busyAtStart = threadSeconds(), start = juce::Time::getMillisecondCounterHiRes();

    for (auto _ : state)
        runFor (100);

    const auto seconds = 0.001 * (juce::Time::getMillisecondCounterHiRes() - start);
    report (state, 100.0 * (threadSeconds() - busyAtStart) / seconds, "% of a core", Target { (double) target });
}

void defaultPage (benchmark::State& state)
{
    Player player;
    shareOfACore (state, player, 5);
}

void busyPage (benchmark::State& state, int page, Algorithm algorithm)
{
    Player player;
    player.makeBusy (algorithm);
    player.addTheRest();
    player.processor.panelIndex = page;
    shareOfACore (state, player, 15);
}

[[maybe_unused]] const auto registered = []
{
    const auto addPage = [] (const std::string& name, auto... arguments)
    { benchmark::RegisterBenchmark (("editor/" + name).c_str(), arguments...)->UseRealTime(); };

    benchmark::RegisterBenchmark ("openEditor", openEditor)->Iterations (10);
    addPage ("default", defaultPage);
    addPage ("levels", busyPage, levelsPage, Algorithm::multiTap);
    addPage ("diffusion", busyPage, diffusionPage, Algorithm::multiTap);

    for (size_t i = 0; i < algorithmNames.size(); ++i)
        addPage (algorithmNames[i], busyPage, algorithmPage, (Algorithm) i);

    return true;
}();
} // namespace
