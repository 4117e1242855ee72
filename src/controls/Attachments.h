#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Keeps controls and their parameters in step. The user's changes reach the parameter at once, inside a gesture. The
    other way round is polled, so that automation costs the audio thread nothing. Must not outlive the controls.
*/
class Attachments
{
public:
    Attachments();
    ~Attachments();

    void attach (juce::RangedAudioParameter&, juce::Slider&);
    void attach (juce::RangedAudioParameter&, juce::Button&);

    /** Moves the controls whose parameters have changed, and lets their listeners know. */
    void refresh();

    /** Ends any gesture that is under way and lets go of the controls. */
    void clear();

private:
    class Attachment;
    class SliderAttachment;
    class ButtonAttachment;

    std::vector<std::unique_ptr<Attachment>> attachments;
};
