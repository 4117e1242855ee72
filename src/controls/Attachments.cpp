/*
 * Keeps sliders and buttons in step with their parameters. Changes made at a control go to the
 * parameter at once, wrapped in a gesture, while changes of the parameter reach the control only
 * when refresh() is called. The base class holds the gesture and the last value shown; the two
 * subclasses translate between that normalised value and their control. Controls and parameters
 * must outlive their attachments, whose destructors still use both.
 */
#include "controls/Attachments.h"

/** The parameter's side of an attachment. Values are normalised. */
class Attachments::Attachment
{
public:
    // Detaching in the middle of a drag still closes the gesture, so the host is not left with one
    // open.
    virtual ~Attachment() { endGesture(); }

    void refresh()
    {
        const auto value = parameter.getValue();

        // An empty shownValue differs from every value, so the first refresh always sets the
        // control.
        if (std::exchange (shownValue, value) != value)
        {
            // show() notifies synchronously and so comes back through controlChanged(). Without
            // the guard, a slider that snaps to its interval would write the rounded value into
            // the parameter.
            const juce::ScopedValueSetter guard (following, true);
            show (value);
        }
    }

protected:
    Attachment (juce::RangedAudioParameter& parameterToFollow, juce::Component& control) : parameter (parameterToFollow)
    {
        control.setComponentID (parameter.paramID);
    }

    virtual void show (float value) = 0;

    void beginGesture()
    {
        if (! std::exchange (inGesture, true))
            parameter.beginChangeGesture();
    }

    void endGesture()
    {
        if (std::exchange (inGesture, false))
            parameter.endChangeGesture();
    }

    /** A change outside a gesture, such as a click or a key press, gets one of its own. */
    void controlChanged (float value)
    {
        if (following)
            return;

        // Noted before the parameter is set, so that the next refresh does not move the control
        // again unless the parameter has ended up with another value.
        shownValue = value;

        if (value == parameter.getValue())
            return;

        // Must be read before beginGesture(), which sets inGesture. During a drag it is false, so
        // the gesture stays open until the drag ends.
        const auto standsAlone = ! inGesture;
        beginGesture();
        parameter.setValueNotifyingHost (value);

        if (standsAlone)
            endGesture();
    }

    juce::RangedAudioParameter& parameter;

private:
    std::optional<float> shownValue;
    bool following = false, inGesture = false;
};

//==============================================================================
class Attachments::SliderAttachment final : public Attachment, private juce::Slider::Listener
{
public:
    SliderAttachment (juce::RangedAudioParameter& p, juce::Slider& control) : Attachment (p, control), slider (control)
    {
        const auto& range = p.getNormalisableRange();
        slider.setNormalisableRange ({ range.start, range.end, range.interval, range.skew, range.symmetricSkew });
        // The slider works in the parameter's real units, so the normalised default is converted
        // first.
        slider.setDoubleClickReturnValue (true, p.convertFrom0to1 (p.getDefaultValue()));
        slider.setTitle (p.name);
        // The lambda stays in the slider after the attachment has gone, and refers to the
        // parameter itself.
        slider.textFromValueFunction = [&p] (double value) { return p.getText (p.convertTo0to1 ((float) value), 0); };
        slider.addListener (this);
    }

    ~SliderAttachment() override { slider.removeListener (this); }

private:
    void show (float value) override
    {
        slider.setValue (parameter.convertFrom0to1 (value), juce::sendNotificationSync);
    }

    void sliderValueChanged (juce::Slider*) override
    {
        controlChanged (parameter.convertTo0to1 ((float) slider.getValue()));
    }

    void sliderDragStarted (juce::Slider*) override { beginGesture(); }
    void sliderDragEnded (juce::Slider*) override { endGesture(); }

    juce::Slider& slider;
};

//==============================================================================
class Attachments::ButtonAttachment final : public Attachment, private juce::Button::Listener
{
public:
    ButtonAttachment (juce::RangedAudioParameter& p, juce::Button& control) : Attachment (p, control), button (control)
    {
        button.setTitle (p.name);
        button.addListener (this);
    }

    ~ButtonAttachment() override { button.removeListener (this); }

private:
    // A value of 0.5 or more counts as on. The click that this sends is ignored by
    // controlChanged() while following is set.
    void show (float value) override { button.setToggleState (value >= 0.5f, juce::sendNotificationSync); }
    void buttonClicked (juce::Button*) override { controlChanged (button.getToggleState() ? 1.0f : 0.0f); }

    juce::Button& button;
};

//==============================================================================
Attachments::Attachments() = default;
Attachments::~Attachments() = default;

void Attachments::attach (juce::RangedAudioParameter& parameter, juce::Slider& slider)
{
    // The immediate refresh gives the control the parameter's value before anything is shown or
    // touched.
    attachments.emplace_back (std::make_unique<SliderAttachment> (parameter, slider))->refresh();
}

void Attachments::attach (juce::RangedAudioParameter& parameter, juce::Button& button)
{
    attachments.emplace_back (std::make_unique<ButtonAttachment> (parameter, button))->refresh();
}

void Attachments::refresh()
{
    for (auto& attachment : attachments)
        attachment->refresh();
}

// Call this while the attached controls still exist, since each attachment removes itself from its
// control's listeners.
void Attachments::clear() { attachments.clear(); }
