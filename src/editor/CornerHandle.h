#pragma once

#include "editor/EditorGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The grip at the bottom right of the editor's drawn area, which resizes the editor within its limits. A drag starts
    from the size that is drawn, which is less than the editor's bounds where a host has given the window another shape,
    so that the editor grows or shrinks from what the user sees rather than jumping to the host's height. */
class CornerHandle final : public juce::Component
{
public:
    CornerHandle (juce::Component& editorToResize, juce::ComponentBoundsConstrainer& editorLimits)
        : editor (editorToResize), limits (editorLimits)
    {
        setMouseCursor (juce::MouseCursor::BottomRightCornerResizeCursor);
    }

    void mouseDown (const juce::MouseEvent&) override
    {
        const auto drawn = EditorGrid (editor.getLocalBounds()).area;
        startSize = { drawn.getWidth(), drawn.getHeight() };
        limits.resizeStart();
    }

    void mouseDrag (const juce::MouseEvent& event) override
    {
        const auto size = startSize + event.getOffsetFromDragStart();
        limits.setBoundsForComponent (&editor, editor.getBounds().withSize (size.x, size.y), false, false, true, true);
    }

    void mouseUp (const juce::MouseEvent&) override { limits.resizeEnd(); }

private:
    juce::Component& editor;
    juce::ComponentBoundsConstrainer& limits;
    juce::Point<int> startSize;
};
