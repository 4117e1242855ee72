/*
 * Drives the built plug-in's editor in a real X11 window, through the same extension calls that a
 * host makes. The fixture saves known settings, starts an X server, loads the library and makes
 * two instances, in that order. A test opens the editor, then works it with xdotool, and
 * eventually() turns the loops of the window and the host until the screen, a report or a file
 * shows the result. Nothing in the editor's window moves on unless those loops turn, so results
 * are waited for and not read at once.
 */
#include "clap/ClapHost.h"
#include "clap/HostWindow.h"
#include "core/PluginProcessor.h"
#include "support/EditorRig.h"

#include <gmock/gmock.h>

namespace clap
{
namespace
{
using Size = std::pair<uint32_t, uint32_t>;

/** Replaces the size that an earlier editor has left for the next. */
struct FreshSettings
{
    // The tests wait for an editor 900 wide, and mixKnob's coordinates are measured at that width,
    // so a size left by an earlier test would break both.
    FreshSettings()
    {
        HalvaneAudioProcessor processor;
        processor.uiWidth = 900.0f;
        processor.uiHeight = 450.0f;
#ifdef __SANITIZE_ADDRESS__
        processor.openGLmode = false; // every OpenGL context leaks in libraries that are unloaded before the report
#endif
        processor.saveGlobals();
    }
};

/** The built library's editor in a real window. */
class ClapEditor : public testing::Test
{
protected:
    // The host's window follows each size that the plug-in asks for and accepts it. A test that
    // wants a refusal replaces this function.
    explicit ClapEditor (const ClapHost::Lacking& lacking = {}) : host (library, lacking)
    {
        host.onResizeRequest = [this] (uint32_t width, uint32_t height)
        {
            window.setSize (width, height);
            return true;
        };
    }

    // The scale has to be set before the size is read, because getSize answers in scaled pixels:
    // an editor of 1400 at scale 1.25 is 1750 wide. The parent has that size before the editor is
    // put into it.
    void open (double scale = 1.0)
    {
        ASSERT_TRUE (gui.create (host.plugin, "x11", false));
        ASSERT_TRUE (gui.setScale (host.plugin, scale));
        window.setSize (getSize().first, getSize().second);

        const abi::Window parent { "x11", window.getHandle() };
        ASSERT_TRUE (gui.setParent (host.plugin, &parent));
        ASSERT_TRUE (gui.show (host.plugin));
    }

    Size getSize() const
    {
        Size size;
        gui.getSize (host.plugin, &size.first, &size.second);
        return size;
    }

    Size adjusted (Size size) const
    {
        gui.adjustSize (host.plugin, &size.first, &size.second);
        return size;
    }

    /** Runs the host's loop until the condition holds, or for the given time. */
    bool eventually (const std::function<bool()>& condition, int timeoutMs = 30000)
    {
        // The condition is tested before the first turn and again after each sleep, so one that
        // already holds returns without turning the loops.
        for (const auto end = juce::Time::currentTimeMillis() + timeoutMs; ! condition(); juce::Thread::sleep (2))
        {
            if (juce::Time::currentTimeMillis() > end)
                return false;

            window.idle();
            host.idle();
        }

        return true;
    }

    /** Where the Mix knob is in an editor of a width. */
    static juce::Rectangle<int> mixKnob (int width) { return juce::Rectangle (795, 172, 90, 120) * (width / 900.0); }

    // The child must lie in the window's corner at exactly half its width in height, and the
    // knob's area must hold more than 20 different pixel values. The second part tells a drawn
    // editor from a window that is merely mapped and still blank.
    bool showsEditorOfWidth (int width)
    {
        return eventually (
            [&]
            {
                const auto pixels = window.capture (mixKnob (width));
                return window.getChildBounds() == juce::Rectangle (width, width / 2)
                       && std::set (pixels.begin(), pixels.end()).size() > 20;
            });
    }

    // The order of these members matters. The settings are saved and DISPLAY is set before the
    // library is loaded, and, in reverse, both instances are gone before it is unloaded. The
    // reference to the extension needs the host above it.
    const FreshSettings settings;
    HostWindow window;
    const ClapLibrary library { HALVANE_CLAP };
    std::optional<ClapHost> olderInstance { library };
    ClapHost host;
    const abi::PluginGui& gui = host.get<abi::PluginGui>();
};

class ClapEditorInLoop : public ClapEditor, public testing::WithParamInterface<ClapHost::Lacking>
{
protected:
    ClapEditorInLoop() : ClapEditor (GetParam()) {}
};

TEST_P (ClapEditorInLoop, OpensRepaintsTakesTheMouseAndReopens)
{
    constexpr auto mix = (abi::Id) Param::mix;
    open();
    // The instance that was made first goes while the other's editor is open; all that follows has
    // to work without it.
    olderInstance.reset();
    ASSERT_TRUE (showsEditorOfWidth (900));

    // The picture is taken before the value changes, so a difference means that the host's change
    // has reached the screen.
    const auto before = window.capture (mixKnob (900));
    host.flush ({ ClapHost::change (mix, 0.0) });
    EXPECT_TRUE (eventually ([&] { return window.capture (mixKnob (900)) != before; }));

    // Drags upwards by 70 pixels from inside the knob, whose area at this width spans x 795 to 885
    // and y 172 to 292. The value starts from the 0 set above.
    window.mouse ("mousemove 840 220 mousedown 1 mousemove 840 200 mousemove 840 150 mouseup 1");
    // Reports arrive only through a flush here, so the condition flushes first and then looks at
    // the last report.
    EXPECT_TRUE (eventually (
        [&]
        { return host.flush(), ! host.reports.empty() && host.reports.back().type == abi::EventHeader::gestureEnd; }));
    EXPECT_THAT (host.reports,
                 testing::Contains (ClapHost::Report { abi::EventHeader::paramValue, mix, host.getValue (mix) }));
    EXPECT_GT (host.getValue (mix), 0.1);

    EXPECT_TRUE (gui.hide (host.plugin));
    EXPECT_TRUE (eventually ([&] { return window.getChildBounds().isEmpty(); }));
    gui.destroy (host.plugin);
    // The extension's functions can still be called without an editor, but showing has to fail.
    EXPECT_FALSE (gui.show (host.plugin));

    open();
    EXPECT_TRUE (showsEditorOfWidth (900)); // and stays open while the instance is destroyed
}

// The three hosts offer everything, then no descriptors, then neither descriptors nor timers. The
// last leaves the editor nothing but requested callbacks to run on.
INSTANTIATE_TEST_SUITE_P (, ClapEditorInLoop,
                          testing::Values (ClapHost::Lacking {}, ClapHost::Lacking { abi::HostFds::id },
                                           ClapHost::Lacking { abi::HostFds::id, abi::HostTimers::id }));

TEST_F (ClapEditor, IsResizedByTheHostAndByItsCornerWithinItsLimits)
{
    EXPECT_FALSE (gui.create (host.plugin, "wayland", false));
    EXPECT_FALSE (gui.create (host.plugin, "x11", true));
    open();

    abi::ResizeHints hints;
    ASSERT_TRUE (gui.getResizeHints (host.plugin, &hints));
    EXPECT_EQ (Size (hints.aspectWidth, hints.aspectHeight), Size (2, 1));
    // The limits are half and twice 900 x 450. Between them the tighter side decides: 1001 x 800
    // is bound by its width and gives 1000 x 500, while 1500 x 300 is bound by its height and
    // gives 600 x 300.
    EXPECT_EQ (adjusted ({ 0, 0 }), Size (450, 225));
    EXPECT_EQ (adjusted ({ ~0u, ~0u }), Size (1800, 900));
    EXPECT_EQ (adjusted ({ 1001, 800 }), Size (1000, 500));
    EXPECT_EQ (adjusted ({ 1500, 300 }), Size (600, 300));

    EXPECT_FALSE (gui.setSize (host.plugin, 1001, 800)) << "what it takes is not what was asked for";
    EXPECT_EQ (getSize(), Size (1000, 500));

    window.setSize (1200, 600);
    EXPECT_TRUE (gui.setSize (host.plugin, 1200, 600));
    ASSERT_TRUE (showsEditorOfWidth (1200));

    // Grabs the corner 5 pixels inside 1200 x 600 and moves it by 200 x 100, which makes 1400 x
    // 700. The pointer stays at 1395, 695, in the new corner, where the next press begins without
    // a move.
    window.mouse ("mousemove 1195 595 mousedown 1 mousemove 1395 695 mouseup 1");
    ASSERT_TRUE (showsEditorOfWidth (1400));

    auto asked = false;
    // Notes the request and returns false, which refuses it.
    host.onResizeRequest = [&] (auto...) { return ! (asked = true); };
    window.mouse ("mousedown 1 mousemove 1595 795 mouseup 1");
    EXPECT_TRUE (eventually ([&] { return asked; }));
    EXPECT_EQ (getSize(), Size (1400, 700)) << "the host has refused";

    gui.destroy (host.plugin);
    open (1.25);
    // The new editor takes over the 1400 of the last one, times 1.25. The upper limit grows
    // likewise, from 1800 to 2250.
    EXPECT_TRUE (showsEditorOfWidth (1750));
    EXPECT_EQ (adjusted ({ ~0u, ~0u }), Size (2250, 1125));

    // Adjusting a size that has been adjusted must change nothing, or a host that asks repeatedly
    // would see the window creep. The range includes odd widths, which have no whole half; a
    // height of 900 leaves the width to decide.
    for (uint32_t width = 550; width < 700; ++width)
        ASSERT_EQ (adjusted (adjusted ({ width, 900 })), adjusted ({ width, 900 }));
}

TEST_F (ClapEditor, TakesTheKeysTypedIntoTheSavePanelWhenTheHostIsFocusedOnEveryPress)
{
    HalvaneAudioProcessor reference (getDefaultPresetFolder().getSiblingFile ("Reference"));
    // An editor on a separate processor, with a preset folder of its own, tells where to click.
    // The first three places lead to the text field, and the fourth saves.
    const auto places = OpenEditor (reference).openSavePanel();
    const auto saved = getDefaultPresetFolder().getChildFile ("Typed Name.twpreset");
    // JUCE's deleteFile also succeeds when there is no such file, so this fails only if an old one
    // cannot be removed.
    ASSERT_TRUE (saved.deleteFile());

    window.focusOnEveryPress();
    open();
    ASSERT_TRUE (showsEditorOfWidth (900));

    // Waits 700 ms with the loops running. A plain sleep would not do, since a press stands still
    // until window.idle() lets it through.
    const auto settle = [this]
    {
        eventually ([end = juce::Time::getMillisecondCounter() + 700]
                    { return juce::Time::getMillisecondCounter() > end; });
    };
    const auto clickAt = [&] (juce::Point<int> place)
    {
        window.mouse ("mousemove " + std::to_string (place.x) + " " + std::to_string (place.y) + " click 1");
        settle();
    };

    for (size_t step = 0; step < 3; ++step)
        clickAt (places[step]);

    // Empties the field first, because the file's name must be exactly what is typed.
    window.mouse ("key ctrl+a BackSpace");
    window.mouse ("type 'Typed Name'");
    settle();
    clickAt (places[3]);
    EXPECT_TRUE (eventually ([&] { return saved.existsAsFile(); }, 5000));
}
} // namespace
} // namespace clap
