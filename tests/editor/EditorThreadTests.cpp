#include "support/EditorRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** Runs audio and moves random parameters on a thread of its own, for as long as it lives. */
class BusyHost
{
public:
    explicit BusyHost (Rig& rigToRun) : rig (rigToRun)
    {
        rig.prepare();
        thread = std::jthread ([this] (const std::stop_token& stop) { run (stop); });
    }

    void waitForABlock() const { blocks.wait (blocks); }

private:
    void run (const std::stop_token& stop)
    {
        const auto input = Audio::noise (rig.blockSize);
        juce::Random random (1);

        while (! stop.stop_requested())
        {
            rig.processor.parameter ((Param) random.nextInt (numParameters)).setValueNotifyingHost (random.nextFloat());
            EXPECT_TRUE (rig.render (input).isFinite());
            ++blocks;
            blocks.notify_all();
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    }

    Rig& rig;
    std::atomic<int> blocks { 0 };
    std::jthread thread;
};

TEST (EditorThreads, OpensAndClosesAHundredTimesBesideAnotherEditorWhileTheHostIsBusy)
{
    Rig rig;
    EditorRig neighbour;
    const BusyHost host (rig), neighboursHost (neighbour);

    for (int opening = 0; opening < 100; ++opening)
    {
        OpenEditor window (rig.processor);
        window.selectPage (opening % PageSelector::numPages);
        window.mouse.turn (window.knob (Param::regen), 0.1);
        window.mouse.turn (window.find<juce::Slider> ("10000"), opening % 2 == 0 ? 0.1 : -0.1);
        host.waitForABlock();

        for (auto* open : std::initializer_list<OpenEditor*> { &window, &neighbour })
        {
            open->tick();
            open->screen.look();
        }
    }
}
} // namespace
