#pragma once

#include "controls/Artwork.h"
#include "controls/TransparentButton.h"
#include "controls/UnAdvancedKnob.h"
#include "pages/PanelBase.h"
#include "pages/Trace.h"

/** A column for each modulation source, and one for the current destination with how far each source moves it. This is
    the only place where connections are made, and only a turn of an amount knob makes or changes one.
*/
class PanelModulation final : public PanelBase
{
public:
    explicit PanelModulation (EditorServices&);

    /** Shows a parameter's amounts and starts its trace afresh. Chosen with a click, the amounts are also written
        back for it as they then stand, which gives a parameter without a connection one with all three gains 0
        once any amount had been away from 0; followed after a switch or a load, nothing is written.
    */
    void setModDest (Param, bool chosenByClick);

    void update() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    struct Source
    {
        Source (ModSource, Param toggle, Artwork::Name icon);

        const ModSource id;
        const Param toggleId;
        const Artwork toggleIcon;
        TransparentToggle toggleButton;
        UnAdvancedKnob amountSlider;
        Trace trace;
    };

    void showAmounts();
    void advance (Trace&, int column, float value);

    void renderShadow();
    void drawHeader (juce::Graphics&, int column, const juce::String&) const;
    void drawSource (juce::Graphics&, const Source&) const;

    std::array<Source, allModSources.size()> sources { {
        { ModSource::lfo1, Param::lfo1Sync, Artwork::Name::clock },
        { ModSource::lfo2, Param::lfo2Sync, Artwork::Name::clock },
        { ModSource::envelope, Param::envelopeSidechain, Artwork::Name::insert },
    } };

    Param destinationID = processor.getDefaultModTarget (processor.getAlgorithm());
    Trace destinationTrace;
    juce::Image shadow; // one pixel wide, repeated along the top edge
};
