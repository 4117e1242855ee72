#pragma once

#include "core/PluginProcessor.h"

/** What controls and pages need of the window that they sit in. Message thread only. */
class EditorServices
{
public:
    virtual ~EditorServices() = default;

    virtual HalvaneAudioProcessor& getProcessor() const = 0;

    /** Bind a control to a parameter and give it the parameter's ID as its component ID. The control follows the
        parameter on the window's tick, and its listeners hear of that synchronously. It must live as long as the
        window.
    */
    virtual void attachSlider (Param, juce::Slider&) = 0;
    virtual void attachButton (Param, juce::Button&) = 0;

    /** Makes a parameter the one whose modulation amounts are shown and edited. */
    virtual void setModDest (Param) = 0;
};
