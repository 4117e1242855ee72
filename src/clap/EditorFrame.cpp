#include "clap/EditorFrame.h"

namespace clap
{
EditorFrame::EditorFrame (std::unique_ptr<juce::AudioProcessorEditor> editorToHold, const HostLink& link)
    : editor (std::move (editorToHold)), host (link)
{
    setOpaque (true);
    placeEditor (editor->getLocalBounds());
    addAndMakeVisible (*editor);
}

EditorFrame::~EditorFrame()
{
    juce::PopupMenu::dismissAllActiveMenus();
    editor->processor.editorBeingDeleted (editor.get());
}

void EditorFrame::embedIn (void* nativeParent)
{
    const auto sizeBefore = getPixelSize();
    addToDesktop (0, nativeParent);
    rescale (sizeBefore);
}

void EditorFrame::setHostScale (double scale)
{
    const auto sizeBefore = getPixelSize();
    hostScale = scale;
    rescale (sizeBefore);
}

double EditorFrame::getAspectRatio() const
{
    const auto* limits = editor->getConstrainer();
    return limits != nullptr ? limits->getFixedAspectRatio() : 0.0;
}

PixelSize EditorFrame::constrain (PixelSize size) const { return toPixels (editorBoundsWithin (size)); }

void EditorFrame::setPixelSize (PixelSize size) { placeEditor (editorBoundsWithin (size)); }

//==============================================================================
void EditorFrame::childBoundsChanged (juce::Component*)
{
    if (placingEditor || editor->getLocalBounds() == agreedBounds)
        return;

    // The editor has resized itself. A host that agrees need not call back with the size.
    const auto size = getPixelSize();
    const auto agreed = ! isOnDesktop() || host.requestResize (size.width, size.height);
    placeEditor (agreed ? editor->getLocalBounds() : agreedBounds);
}

void EditorFrame::placeEditor (juce::Rectangle<int> editorBounds)
{
    const juce::ScopedValueSetter placing (placingEditor, true);
    const auto zoom = getScale() / getDisplayScale(); // JUCE applies the display's scale by itself

    agreedBounds = editorBounds;
    editor->setScaleFactor ((float) zoom);
    editor->setBounds (editorBounds);
    setSize (juce::roundToInt (editorBounds.getWidth() * zoom), juce::roundToInt (editorBounds.getHeight() * zoom));
}

void EditorFrame::rescale (PixelSize sizeKnownToHost)
{
    placeEditor (editor->getLocalBounds());

    if (const auto size = getPixelSize(); isOnDesktop() && size != sizeKnownToHost)
        host.requestResize (size.width, size.height);
}

//==============================================================================
double EditorFrame::getDisplayScale() const
{
    const auto* window = getPeer();
    return window != nullptr ? window->getPlatformScaleFactor() : 1.0;
}

PixelSize EditorFrame::toPixels (juce::Rectangle<int> editorBounds) const
{
    const auto scaled = [this] (int length) { return (uint32_t) juce::roundToInt (length * getScale()); };
    return { scaled (editorBounds.getWidth()), scaled (editorBounds.getHeight()) };
}

juce::Rectangle<int> EditorFrame::editorBoundsWithin (PixelSize size) const
{
    const auto* limits = editor->getConstrainer();

    // Hosts hand back the size that they were given, which must not move the editor, even from outside its limits.
    if (size == getPixelSize() || limits == nullptr || ! isResizable())
        return editor->getLocalBounds();

    // The half pixel undoes the rounding of toPixels(), so that a constrained size stays as it is.
    const auto fit = [] (double length, double scale, int least, int most)
    { return (int) std::clamp ((length + 0.5) / scale, (double) least, (double) most); };

    const auto width = fit (size.width, getScale(), limits->getMinimumWidth(), limits->getMaximumWidth());
    const auto height = fit (size.height, getScale(), limits->getMinimumHeight(), limits->getMaximumHeight());
    const auto ratio = getAspectRatio();

    if (ratio <= 0.0)
        return { width, height };

    const auto heightInRatio = fit (width, ratio, limits->getMinimumHeight(), height);
    return { juce::roundToInt (heightInRatio * ratio), heightInRatio };
}
} // namespace clap
