#include "hosting/HostedPlugin.h"
#include "hosts/DisplayPixels.h"
#include "hosts/HostFixtures.h"
#include "support/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
/** The loaded plug-in's components are out of reach, so an editor of the test's own says where a knob is. */
juce::Point<int> centreOfKnob (HalvaneAudioProcessor& processor, Param id)
{
    OpenEditor open (processor);
    return open.mouse.centreOf (open.knob (id));
}

/** Counts the gestures that reach the host. */
struct Gestures final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begun : ended); }

    std::atomic<int> begun { 0 }, ended { 0 };
};

/** Runs the message loop until something has come about. Patient, because the machine may be busy. */
bool waitUntil (const std::function<bool()>& hasComeAbout)
{
    for (int waits = 0; waits < 1200; ++waits)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

        if (hasComeAbout())
            return true;
    }

    return false;
}

bool knobsAreOnDisplay() { return displayShows (colorHighlight2.getARGB()); }

void useMouse (const juce::String& actions)
{
    EXPECT_EQ (run (juce::StringArray::fromTokens ("xdotool " + actions, false)).status, 0);
}

TEST (Vst3Window, DraggingAKnobReachesTheHostAlsoAfterReopening)
{
    ASSERT_FALSE (juce::Desktop::getInstance().isHeadless());
    HalvaneAudioProcessor reference (scratch ("presets"));
    const auto knob = centreOfKnob (reference, Param::regen);

    Gestures gestures;
    HostedPlugin plugin (shipped ("linux/Halvane.vst3"));
    auto& regen = *plugin->getParameters()[reference.parameter (Param::regen).getParameterIndex()];
    regen.addListener (&gestures);

    for (int opening = 1; opening <= 2; ++opening)
    {
        ASSERT_TRUE (waitUntil ([] { return ! knobsAreOnDisplay(); }));

        const std::unique_ptr<juce::AudioProcessorEditor> window (plugin->createEditorIfNeeded());
        window->setTopLeftPosition (100, 100);
        window->addToDesktop (0);
        window->setVisible (true);
        ASSERT_TRUE (waitUntil (knobsAreOnDisplay));
        EXPECT_EQ (window->getLocalBounds().toString(), "0 0 900 450");

        // The pause keeps the two drags from counting as a double click.
        const auto before = regen.getValue();
        const auto position = window->localPointToGlobal (knob).toString().removeCharacters (",");
        useMouse ("sleep 0.5 mousemove " + position + " mousedown 1 mousemove_relative 0 -50 mouseup 1");

        ASSERT_TRUE (waitUntil ([&] { return gestures.ended == opening; }));
        EXPECT_EQ (gestures.begun, opening);
        EXPECT_NEAR (regen.getValue(), before + 0.2f, 0.011f);
    }
}
} // namespace
