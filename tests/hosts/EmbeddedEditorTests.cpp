// The built VST 2.4's editor in a host's own X window, on a display of its own, driven by the real mouse and keyboard.

#include "clap/HostWindow.h"
#include "hosts/HostFixtures.h"
#include "hosts/RawHosts.h"
#include "support/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
/** Where the editor's save panel is reached and answered, found in an editor of the test's own. */
std::vector<juce::Point<int>> savePanelPlaces()
{
    HalvaneAudioProcessor processor (scratch ("presets of the test"));
    return OpenEditor (processor).openSavePanel();
}

std::string at (juce::Point<int> place)
{
    return "mousemove " + std::to_string (place.x) + " " + std::to_string (place.y);
}

/** The editor of the built VST 2.4, opened in the window as hosts do: the window's handle, through effEditOpen. The
    parameter says whether the window is focused on every press in it, as a window manager does with a host's window,
    or not, as a top-level window once it has the focus. */
class EmbeddedVst2Editor : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        Vst2::ERect* size = nullptr;
        ASSERT_NE (plugin.dispatch (Vst2::effEditGetRect, 0, 0, &size), 0);
        window.setSize ((uint32_t) (size->right - size->left), (uint32_t) (size->bottom - size->top));
        ASSERT_EQ (plugin.dispatch (Vst2::effEditOpen, 0, 0, window.getHandle()), 1);
    }

    void TearDown() override { plugin.dispatch (Vst2::effEditClose); }

    /** Lets the host and the editor answer what comes to them, as a host's idle time does, until the condition holds.
     */
    bool eventually (const std::function<bool()>& condition, int timeoutMs = 30000)
    {
        for (const auto end = juce::Time::currentTimeMillis() + timeoutMs; ! condition(); juce::Thread::sleep (5))
        {
            if (juce::Time::currentTimeMillis() > end)
                return false;

            window.idle();
            plugin.dispatch (Vst2::effEditIdle);
        }

        return true;
    }

    /** Gives the host and the editor time to answer a step of the user's. */
    void settle()
    {
        eventually ([end = juce::Time::currentTimeMillis() + 700] { return juce::Time::currentTimeMillis() > end; });
    }

    HostWindow window; // first, as it names the display that the plug-in opens
    RawVst2Host plugin { shipped ("linux/Halvane.so") };
};

TEST_P (EmbeddedVst2Editor, TakesTheKeysTypedIntoTheSavePanel)
{
    const auto places = savePanelPlaces();
    const auto saved = scratch (".config/Tarnwell/HLV/ef Typed.twpreset");
    ASSERT_TRUE (saved.deleteFile());

    if (GetParam())
        window.focusOnEveryPress();

    ASSERT_TRUE (eventually ([&] { return ! window.getChildBounds().isEmpty(); }));
    settle();

    for (int step = 0; step < 3; ++step)
    {
        window.mouse (at (places[(size_t) step]) + " click 1");
        settle();
    }

    // "Default", its end and its start cut away by every key that edits, and a word typed with a capital.
    window.mouse ("key End BackSpace BackSpace BackSpace BackSpace Home Delete End");
    window.mouse ("type ' Typed'");
    settle();
    window.mouse (at (places[3]) + " click 1");

    EXPECT_TRUE (eventually ([&] { return saved.existsAsFile(); }, 5000)) << "saved instead: "
                                                                          << [&]
    {
        juce::StringArray names;

        for (const auto& file : saved.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.twpreset"))
            names.add (file.getFileName());

        return names.joinIntoString (", ");
    }();
}

INSTANTIATE_TEST_SUITE_P (, EmbeddedVst2Editor, testing::Bool(),
                          [] (auto& test) { return test.param ? "FocusedOnEveryPress" : "NotRefocused"; });
} // namespace
