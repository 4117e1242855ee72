#pragma once

#include "controls/Drawing.h"
#include "controls/EditorServices.h"
#include "controls/TransparentButton.h"

/** The switch of an on/off parameter: a round lamp under a transparent button, which it attaches itself. */
class AdvancedSwitch final : public juce::Component
{
public:
    AdvancedSwitch (EditorServices&, Param);

    void paint (juce::Graphics&) override;
    void resized() override { button.setBounds (getLocalBounds()); }

    float unit = defaultUnit;
    TransparentToggle button;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedSwitch)
};
