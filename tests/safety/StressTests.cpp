/*
 * Runs audio, automation, state loads and editor use against one processor at the same time. The
 * first three have threads of their own; the editor's job stays on the test's thread, where JUCE's
 * message loop runs. One latch keeps all four busy until the slowest has done its rounds, so none
 * finishes against an idle processor. Each job draws from its own random generator, and the
 * audible blocks are counted by the audio job alone and read after the threads have joined.
 */
#include "support/EditorRig.h"
#include "support/Meddler.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace
{
/** Jobs that run side by side, each repeated until the slowest has had its number of rounds. */
class Crowd
{
public:
    explicit Crowd (int numJobs) : unfinished (numJobs) {}

    void runHere (int rounds, const std::function<void()>& job)
    {
        for (int round = 1; ! unfinished.try_wait(); ++round)
        {
            job();
            std::this_thread::sleep_for (std::chrono::microseconds (100)); // mutexes are not fair

            // Equality, not "at least": a job goes on past its own rounds but may count down only
            // once, or the latch would open before the slowest is done.
            if (round == rounds)
                unfinished.count_down();
        }
    }

    void runOnAThread (int rounds, std::function<void()> job)
    {
        threads.emplace_back ([this, rounds, job] { runHere (rounds, job); });
    }

private:
    std::latch unfinished;
    // Declared after the latch, so destroyed and joined before it; the threads still use the latch
    // until they end.
    std::vector<std::jthread> threads;
};

/** A race shows under ThreadSanitizer, a deadlock as a timeout. --gtest_random_seed=N makes other changes. */
class ThreadStress : public testing::Test
{
protected:
    void playABlock()
    {
        for (auto changes = audio.below (4); changes > 0; --changes)
            audio.automate();

        // The rig cuts this into blocks of 256, so 700 samples arrive as 256, 256 and 188.
        const auto output = rig.render (Audio::noise (audio.oneOf ({ 1, 32, 256, 700 })));
        EXPECT_TRUE (output.isFinite());
        audibleBlocks += output.peak() > 0.0f ? 1 : 0;
    }

    void automate()
    {
        automation.automate();

        if (automation.oneIn (20))
            automation.automate (automation.oneOf ({ Param::algorithm, Param::sync1, Param::sync2 }));
    }

    void saveAndLoad()
    {
        const auto state = rig.saveState();
        EXPECT_TRUE (rig.processor.setStateFromFile (bank.findPreset ((int) project.below (numPresets))));
        project.modulate();
        std::this_thread::sleep_for (std::chrono::milliseconds (2)); // lets the preset be heard
        rig.loadState (state);

        // This goes past the rig, which keeps handing over up to 256 samples, so after 64 the
        // blocks are larger than announced. The second draw happens only if the first fails: 10%
        // prepare, 9% reset.
        if (project.oneIn (10))
            rig.processor.prepareToPlay (project.oneOf ({ 8000.0, 22050.0 }), project.oneOf ({ 64, 512 }));
        else if (project.oneIn (10))
            rig.processor.reset();
    }

    void useTheEditor()
    {
        rig.selectPage ((int) user.below (PageSelector::numPages));
        rig.mouse.turn (rig.knob (user.oneOf ({ Param::time1, Param::regen, Param::mix })), user.between (-0.5f, 0.5f));
        user.modulate();

        rig.tick();
        rig.screen.look();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    EditorRig rig { Rig::Start::withBank };
    const PresetTree bank { rig.processor.presetFolder };
    const size_t numPresets = (size_t) bank.getPresetCount();

    // Four seeds per run without overlap: 1 gives 4 to 7, 2 gives 8 to 11. It must stay above the
    // generators that are built from it.
    const int seed = 4 * GTEST_FLAG_GET (random_seed);
    Meddler audio { rig.processor, seed }, automation { rig.processor, seed + 1 };
    Meddler project { rig.processor, seed + 2 }, user { rig.processor, seed + 3 };
    int audibleBlocks = 0;
};

TEST_F (ThreadStress, AudioRunsAgainstAutomationLoadsAndAnOpenEditor)
{
    // Also keeps render() from preparing on the audio thread, since the rig is then prepared
    // already.
    rig.prepare (22050.0); // every switch clears the delay buffer, which at high rates takes a sanitizer long

    {
        // The count must match the jobs below: with fewer jobs the latch would never open. The job
        // run here comes last, as it blocks until all are done.
        Crowd crowd (4);
        crowd.runOnAThread (3000, [this] { playABlock(); });
        // The parameters take turns, so this gives each of them at least 30 changes.
        crowd.runOnAThread (30 * numParameters, [this] { automate(); });
        crowd.runOnAThread (100, [this] { saveAndLoad(); });
        crowd.runHere (60, [this] { useTheEditor(); });
    }

    EXPECT_GT (audibleBlocks, 100);
    EXPECT_FALSE (rig.processor.isSuspended());
}
} // namespace
