#pragma once

#include "clap/HostLink.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace clap
{
/** A size in physical pixels. */
struct PixelSize
{
    bool operator== (const PixelSize&) const = default;

    uint32_t width = 0, height = 0;
};

/** The child window that holds the processor's editor inside the host's window, and keeps the sizes of the three in
    step whichever side changes them. */
class EditorFrame final : public juce::Component
{
public:
    EditorFrame (std::unique_ptr<juce::AudioProcessorEditor>, const HostLink&);
    ~EditorFrame() override;

    /** Physical pixels per unit of the editor. In a plug-in, JUCE applies no scale of the display by itself. */
    void setScale (double);

    bool isResizable() const { return editor->isResizable(); }

    /** Width over height, or 0 if it is free. */
    double getAspectRatio() const;

    PixelSize getPixelSize() const { return toPixels (editor->getLocalBounds()); }

    /** The largest size that the editor allows within the given one, or else its smallest. */
    PixelSize constrain (PixelSize) const;

    /** Takes the constrained size. */
    void setPixelSize (PixelSize);

private:
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    void childBoundsChanged (juce::Component*) override;

    PixelSize toPixels (juce::Rectangle<int> editorBounds) const;
    juce::Rectangle<int> editorBoundsWithin (PixelSize) const;

    void placeEditor (juce::Rectangle<int> editorBounds);
    bool askHostToFit() const;

    const std::unique_ptr<juce::AudioProcessorEditor> editor;
    const HostLink& host;

    double scale = 1.0;
    juce::Rectangle<int> agreedBounds;
    bool placingEditor = false;
};
} // namespace clap
