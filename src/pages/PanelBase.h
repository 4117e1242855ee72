#pragma once

#include "controls/AdvancedKnob.h"

#include <span>

/** A row in a page's table of knobs. */
struct KnobPlace
{
    Param id;
    juce::Point<float> position; // in units
    Arc arc = Arc::fromStart;
    bool modulatable = true;
};

constexpr bool notModulatable = false;

/** A page of the window: a table of knobs, laid out in units, and whatever the derived page adds to them. Pages listen
    to nothing in the processor; they poll it in update().
*/
class PanelBase : public juce::Component
{
public:
    /** To be called on every tick, also while the page is hidden. Repaints only what has moved. */
    virtual void update();

    void resized() override;

    /** The owner sets this before the bounds. */
    float unit = defaultUnit;

protected:
    /** The table must outlive the page. */
    explicit PanelBase (EditorServices&, std::span<const KnobPlace> = {},
                        juce::Rectangle<float> knobSizeInUnits = { 9.0f, 9.0f });

    float normalisedValueOf (Param id) const { return processor.parameter (id).getValue(); }

    /** Repaints an area in pixels, with every pixel that it touches. */
    void repaintArea (juce::Rectangle<float> area) { repaint (area.getSmallestIntegerContainer()); }

    /** Text in the size and colour that all pages label things with. */
    void drawLabel (juce::Graphics&, const juce::String&, juce::Rectangle<float> area,
                    juce::Justification = juce::Justification::centred) const;

    void drawLabelBelow (juce::Graphics&, const juce::String&, const Component& control, float dropInUnits) const;

    HalvaneAudioProcessor& processor;
    juce::OwnedArray<AdvancedKnob> knobs; // in the order of the table

private:
    const std::span<const KnobPlace> knobPlaces;
    const juce::Rectangle<float> knobSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelBase)
};
