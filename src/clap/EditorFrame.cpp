/*
 * Keeps the editor, measured in its own units, in step with the frame and the host's window,
 * measured in physical pixels. The host's changes come in through setScale() and setPixelSize(),
 * the editor's own through childBoundsChanged(), and all of them end in placeEditor(). That sets
 * editor and frame together and records the size in agreedBounds, to which the editor returns if
 * the host refuses a resize.
 */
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
    // The processor must hear of this while the editor still exists; the member is destroyed after
    // this body.
    editor->processor.editorBeingDeleted (editor.get());
}

void EditorFrame::setScale (double newScale)
{
    if (std::exchange (scale, newScale) == newScale)
        return;

    placeEditor (editor->getLocalBounds());
    askHostToFit();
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
    // placeEditor() itself moves the editor and so triggers this callback; the flag keeps it from
    // starting over. Local bounds have no position, so a mere move is passed over too.
    if (placingEditor || editor->getLocalBounds() == agreedBounds)
        return;

    // The editor has resized itself. A host that agrees need not call back with the size.
    placeEditor (askHostToFit() ? editor->getLocalBounds() : agreedBounds);
}

bool EditorFrame::askHostToFit() const
{
    const auto size = getPixelSize();
    // Off the desktop there is no host window to fit, which counts as agreement.
    return ! isOnDesktop() || host.requestResize (size.width, size.height);
}

void EditorFrame::placeEditor (juce::Rectangle<int> editorBounds)
{
    const juce::ScopedValueSetter placing (placingEditor, true);
    const auto size = toPixels (editorBounds);

    agreedBounds = editorBounds;
    // The editor keeps bounds in its own units and is scaled as it is drawn, while the frame takes
    // pixels: at a scale of 1.5, an editor of 400 by 300 gets a frame of 600 by 450.
    editor->setScaleFactor ((float) scale);
    editor->setBounds (editorBounds);
    setSize ((int) size.width, (int) size.height);
}

//==============================================================================
PixelSize EditorFrame::toPixels (juce::Rectangle<int> editorBounds) const
{
    const auto scaled = [this] (int length) { return (uint32_t) juce::roundToInt (length * scale); };
    return { scaled (editorBounds.getWidth()), scaled (editorBounds.getHeight()) };
}

juce::Rectangle<int> EditorFrame::editorBoundsWithin (PixelSize size) const
{
    const auto* limits = editor->getConstrainer();

    // Hosts hand back the size that they were given, which must not move the editor, even from outside its limits.
    if (size == getPixelSize() || limits == nullptr || ! isResizable())
        return editor->getLocalBounds();

    // The half pixel undoes the rounding of toPixels(), so that a constrained size stays as it is.
    const auto fit = [] (double length, double divisor, int least, int most)
    { return (int) std::clamp ((length + 0.5) / divisor, (double) least, (double) most); };

    // At a scale of 1.25, a width of 333 shows as 416 pixels. Coming back, 416.5 / 1.25 is 333.2
    // and gives 333 again, where 416 / 1.25 would be cut to 332.
    const auto width = fit (size.width, scale, limits->getMinimumWidth(), limits->getMaximumWidth());
    const auto height = fit (size.height, scale, limits->getMinimumHeight(), limits->getMaximumHeight());
    const auto ratio = getAspectRatio();

    if (ratio <= 0.0)
        return { width, height };

    // The fitted height is the upper limit here, so the result stays within both lengths. With a
    // ratio of 2 and room for 800 by 300, the width would call for a height of 400; 300 caps it,
    // and the width becomes 600.
    const auto heightInRatio = fit (width, ratio, limits->getMinimumHeight(), height);
    return { juce::roundToInt (heightInRatio * ratio), heightInRatio };
}
} // namespace clap
