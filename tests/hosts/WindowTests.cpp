#include "core/PluginProcessor.h"
#include "hosting/HostedPlugin.h"
#include "hosts/HostFixtures.h"

#include <gtest/gtest.h>

namespace
{
const juce::Component* findKnob (const juce::Component& parent, Param id)
{
    for (const auto* child : parent.getChildren())
    {
        if (child->getComponentID() == toParameterID (id) && dynamic_cast<const juce::Slider*> (child) != nullptr)
            return child;

        if (const auto* knob = findKnob (*child, id))
            return knob;
    }

    return nullptr;
}

/** The loaded plug-in's components are out of reach, so an editor of the test's own says where a knob is. */
juce::Point<int> centreOfKnob (HalvaneAudioProcessor& processor, Param id)
{
    const std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    const auto* knob = findKnob (*editor, id);
    return knob != nullptr ? editor->getLocalPoint (knob, knob->getLocalBounds().getCentre()) : juce::Point<int>();
}

/** Counts the gestures that reach the host. */
struct Gestures final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begun : ended); }

    std::atomic<int> begun { 0 }, ended { 0 };
};

void runMessageLoop (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

void useMouse (const juce::String& action)
{
    EXPECT_EQ (run (juce::StringArray::fromTokens ("xdotool " + action, false)).status, 0);
    runMessageLoop (200);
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
        const std::unique_ptr<juce::AudioProcessorEditor> window (plugin->createEditorIfNeeded());
        window->setTopLeftPosition (100, 100);
        window->addToDesktop (0);
        window->setVisible (true);
        runMessageLoop (1000);
        EXPECT_EQ (window->getLocalBounds().toString(), "0 0 900 450");

        const auto before = regen.getValue();
        useMouse ("mousemove " + window->localPointToGlobal (knob).toString().removeCharacters (","));

        for (const auto* action :
             { "mousedown 1", "mousemove_relative 0 -20", "mousemove_relative 0 -20", "mouseup 1" })
            useMouse (action);

        for (int waits = 0; waits < 100 && gestures.ended < opening; ++waits)
            runMessageLoop (100);

        EXPECT_GT (regen.getValue(), before + 0.02f);
        EXPECT_EQ (gestures.begun, opening);
        EXPECT_EQ (gestures.ended, opening);
    }
}
} // namespace
