#pragma once

#include "controls/Attachments.h"
#include "controls/EditorServices.h"
#include "controls/LookAndFeel.h"
#include "editor/AboutSplash.h"
#include "editor/CornerHandle.h"
#include "editor/Faceplate.h"
#include "editor/MainStrip.h"
#include "editor/OpenGLPainter.h"
#include "editor/PageSelector.h"
#include "editor/PresetStrip.h"
#include "editor/presets/PresetViewer.h"
#include "pages/PanelAlgorithm.h"
#include "pages/PanelDiffusion.h"
#include "pages/PanelLevels.h"
#include "pages/PanelModulation.h"

/** The plug-in's window. It listens to nothing in the processor: all that it shows is polled on one tick, so the audio
    thread never works for it. What should outlast the window is kept in the processor.
*/
class HalvaneAudioProcessorEditor final : public juce::AudioProcessorEditor, private EditorServices, private juce::Timer
{
public:
    explicit HalvaneAudioProcessorEditor (HalvaneAudioProcessor&);
    ~HalvaneAudioProcessorEditor() override;

    /** Follows the processor and advances the animations. The window calls this itself, on its timer. */
    void tick();

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

private:
    HalvaneAudioProcessor& getProcessor() const override { return audioProcessor; }
    void attachSlider (Param, juce::Slider&) override;
    void attachButton (Param, juce::Button&) override;
    void setModDest (Param id) override { modulationPage.setModDest (id, true); }

    void parentHierarchyChanged() override;
    void timerCallback() override { tick(); }

    void addChildren();
    void connectControls();

    void followProcessor();
    void showPage (int number);
    void showBrowser (bool);
    void stepPreset (int delta);
    void slideModulationPage();

    HalvaneAudioProcessor& audioProcessor;
    const juce::SharedResourcePointer<CustomLookAndFeel> sharedLookAndFeel;
    Attachments attachments;
    std::optional<Algorithm> shownAlgorithm;

    Faceplate faceplate;
    MainStrip mainStrip { *this };
    PresetStrip presetStrip;
    TransparentButton aboutButton { "About" };
    TransparentToggle modButton { "Mod" }; // has no bounds: the modulation page is always in view

    PageSelector pageSelector;
    PanelLevels levelsPage { *this };
    PanelDiffusion diffusionPage { *this };
    PanelAlgorithm algorithmPage { *this };
    const std::array<PanelBase*, PageSelector::numPages> panels { &levelsPage, &diffusionPage, &algorithmPage };
    PanelModulation modulationPage { *this };

    PresetViewer presetViewer { audioProcessor };
    AboutSplash aboutSplash;

    juce::ComponentBoundsConstrainer sizeLimits;
    CornerHandle cornerResizer { *this, sizeLimits };
    OpenGLPainter openGL;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalvaneAudioProcessorEditor)
};
