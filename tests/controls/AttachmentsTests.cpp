/*
 * Checks the link between controls and parameters in both directions: input from mouse and keys
 * has to reach the host as complete gestures, and the host's changes have to reach the controls
 * without an echo. The fixture listens to both parameters and writes what it hears into one
 * string, so order counts as well as number. Controls follow the host when refresh() is called,
 * which the tests do by hand.
 */
#include "controls/Attachments.h"
#include "controls/TransparentButton.h"
#include "support/Mouse.h"
#include "support/Rig.h"

#include <gtest/gtest.h>

namespace
{
/** A knob and a switch, and a note of what the host hears from them: "(" and ")" for a gesture, "v" for a value. */
class Attached : public testing::Test, private juce::AudioProcessorParameter::Listener
{
protected:
    Attached()
    {
        panel.setSize (200, 100);
        panel.addAndMakeVisible (knob);
        panel.addAndMakeVisible (toggle);
        knob.setBounds (0, 0, 100, 100);
        toggle.setBounds (100, 0, 100, 100);

        attachments.attach (highCut, knob);
        attachments.attach (mute, toggle);
        highCut.addListener (this);
        mute.addListener (this);
    }

    void parameterValueChanged (int, float) override { heard += 'v'; }
    void parameterGestureChanged (int, bool starting) override { heard += starting ? '(' : ')'; }

    std::string heard;
    Rig rig;
    juce::RangedAudioParameter& highCut = rig.processor.parameter (Param::stereoHighCut);
    juce::RangedAudioParameter& mute = rig.processor.parameter (Param::mute);

    juce::Component panel;
    juce::Slider knob { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    TransparentToggle toggle;
    // Declared after the controls and the rig, so it is destroyed before them, while all that it
    // links still exists.
    Attachments attachments;
    Mouse mouse { panel };
};

TEST_F (Attached, ADragIsOneGestureAlongTheParametersOwnCurve)
{
    const auto before = highCut.getValue();

    mouse.press (mouse.centreOf (knob));
    mouse.moveBy ({ 0, 50 });
    // A refresh in mid-drag must neither end the gesture nor disturb the knob.
    attachments.refresh();
    mouse.moveBy ({ 0, 50 });
    mouse.release();

    EXPECT_EQ (heard, "(vv)");
    // The sensitivity is the number of pixels for the whole range: at 250, the 100 pixels moved
    // down would take off 0.4.
    EXPECT_NEAR (highCut.getValue(), before - 100.0f / (float) knob.getMouseDragSensitivity(), 0.001f);
}

TEST_F (Attached, AClickOrAKeyGetsAGestureOfItsOwn)
{
    mouse.click (toggle);
    knob.keyPressed (juce::KeyPress (juce::KeyPress::downKey));

    EXPECT_EQ (heard, "(v)(v)");
    EXPECT_EQ (mute.getValue(), 1.0f);
}

TEST_F (Attached, ADoubleClickRestoresTheDefault)
{
    mouse.turn (knob, -0.5);
    mouse.doubleClick (knob);

    EXPECT_EQ (highCut.getValue(), highCut.getDefaultValue());
}

TEST_F (Attached, FollowingTheHostSendsNothingBack)
{
    rig.set ({ { Param::stereoHighCut, 5000.0f }, { Param::mute, 1.0f } });
    heard.clear();
    attachments.refresh();

    EXPECT_EQ (knob.getValue(), 5000.0);
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_EQ (heard, "");
}

TEST_F (Attached, AChangeThatTheHostUndoesBetweenTwoTicksIsUndoneOnScreen)
{
    // The parameter is back at its old value by the next refresh, so comparing it with the value
    // last seen would miss that the toggle has moved.
    mouse.click (toggle);
    rig.set (Param::mute, 0.0f);
    attachments.refresh();

    EXPECT_FALSE (toggle.getToggleState());
}

TEST_F (Attached, ClosingDuringADragEndsTheGesture)
{
    mouse.press (mouse.centreOf (knob));
    mouse.moveBy ({ 0, 50 });
    attachments.clear();

    EXPECT_EQ (heard, "(v)");
}
} // namespace
