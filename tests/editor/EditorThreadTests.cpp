/*
 * Opens and closes editors while audio runs and parameters move on another thread, to bring out
 * races and errors of lifetime. BusyHost supplies that load, and Window puts an editor on the real
 * display to check its frames with and without OpenGL. In each test a second editor stays open
 * throughout and has to go on working while others come and go. Declaration order carries much of
 * the weight, as threads and editors must end before what they use.
 */
#include "support/EditorRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** Runs audio and moves random parameters on a thread of its own, for as long as it lives. */
class BusyHost
{
public:
    // The rig is prepared before the thread starts, so the two never overlap. The rig must outlive
    // this object.
    explicit BusyHost (Rig& rigToRun) : rig (rigToRun)
    {
        rig.prepare();
        thread = std::jthread ([this] (const std::stop_token& stop) { run (stop); });
    }

    // Reads the count and sleeps until it has changed, so the caller knows that a block was
    // finished while its window was open. If the count moves between the two reads, it returns at
    // once.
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
    // Declared last so that it is destroyed first: its destructor asks the loop to stop and joins
    // it while the counter still exists.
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
        // The direction alternates, so the amount goes back and forth instead of running into its
        // end after a few openings.
        window.mouse.turn (window.find<juce::Slider> ("10000"), opening % 2 == 0 ? 0.1 : -0.1);
        host.waitForABlock();

        for (auto* open : std::initializer_list<OpenEditor*> { &window, &neighbour })
        {
            open->tick();
            open->screen.look();
        }
    }
}

//==============================================================================
/** An editor on the display, with a small child that notes how it is painted. */
struct Window : private juce::Component
{
    explicit Window (HalvaneAudioProcessor& processor) : editor (processor)
    {
        // A component without a size would not be painted, and the wait for a frame would time
        // out.
        setSize (10, 10);
        editor.addAndMakeVisible (this);
        frame.setBounds (editor.getBounds());
        frame.addAndMakeVisible (editor);
        frame.addToDesktop (0);
        frame.setVisible (true);
    }

    // Clears the flag before asking for a repaint, so an older frame does not count. It runs the
    // message loop for up to 6000 * 10 ms, about a minute, and returns false if no frame came.
    bool waitForAFrame()
    {
        painted = false;
        repaint();

        for (int waits = 0; waits < 6000 && ! painted; ++waits)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return painted;
    }

    void paint (juce::Graphics&) override
    {
        // Written before painted, so whoever sees that flag set also sees the value for that
        // frame. A current context means that OpenGL is drawing on this thread.
        usedOpenGL = juce::OpenGLContext::getCurrentContext() != nullptr;
        painted = true;
    }

    // Members are destroyed from the last to the first: the editor goes while its frame and these
    // flags still exist, as a late paint may still write to them. They are atomic because OpenGL
    // paints on a thread of its own.
    std::atomic<bool> painted { false }, usedOpenGL { false };
    juce::Component frame;
    HalvaneAudioProcessorEditor editor;
};

// Not for ThreadSanitizer, which cannot see the locks inside the graphics driver.
TEST (EditorWindow, OpensAndClosesWithAndWithoutOpenGLWhileTheHostIsBusy)
{
    ASSERT_FALSE (juce::Desktop::getInstance().isHeadless());

    Rig rig, other;
    const BusyHost host (rig);
    Window neighbour (other.processor);

    for (int opening = 0; opening < 10; ++opening)
    {
        // Openings 0, 3, 6 and 9 go without OpenGL and the other six with it. The mode is chosen
        // before the window is made.
        rig.processor.openGLmode = opening % 3 != 0;
        Window window (rig.processor);

        ASSERT_TRUE (window.waitForAFrame());
        EXPECT_EQ (window.usedOpenGL, rig.processor.openGLmode);
        window.editor.repaint(); // so that it closes with a frame under way
    }

    EXPECT_TRUE (neighbour.waitForAFrame());
}

TEST (EditorWindow, ClosingBeforeTheFirstFrameDoesNotHarmAnotherWindow)
{
    Rig rig, other;
    Window neighbour (other.processor);
    // Makes sure that the neighbour is already drawing before the other windows come and go.
    ASSERT_TRUE (neighbour.waitForAFrame());

    for (int opening = 0; opening < 10; ++opening)
    {
        {
            const Window window (rig.processor);
            juce::Thread::sleep (100); // the context is made, but gets no frame while this thread is held up
        }

        ASSERT_TRUE (neighbour.waitForAFrame());
    }
}
} // namespace
