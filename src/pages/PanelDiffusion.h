/*
 * Declares a page that pairs the diffuser's controls with an animation fed from the same
 * parameters.
 */
#pragma once

#include "controls/AdvancedSwitch.h"
#include "pages/EyeCandyDiffusor.h"
#include "pages/PanelBase.h"

/** The page of the diffuser, which all algorithms share. */
class PanelDiffusion final : public PanelBase
{
public:
    explicit PanelDiffusion (EditorServices&);

    void update() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    EyeCandyDiffusor::Settings readSettings() const;

    /* The base class, which holds the processor, is built before this member, so readSettings()
       can already run here. */
    EyeCandyDiffusor diffusor { readSettings() };
    AdvancedSwitch lowCutSwitch;
};
