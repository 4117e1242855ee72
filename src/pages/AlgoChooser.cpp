/*
 * Lays the algorithms out as a grid over one background picture, and turns a click into a value
 * for the algorithm parameter. Painting and hit testing both number the cells row by row from the
 * top left, so they have to be changed together. A click sets the parameter, hides the chooser and
 * then calls onChosen, in this order, so that the callback runs after the value has been set.
 */
#include "pages/AlgoChooser.h"

#include "pages/AlgoDescriptions.h"

namespace
{
constexpr int numColumns = 3, numRows = 2;
// A new algorithm stops the build here until the grid has a cell for it.
static_assert (numColumns * numRows == numAlgorithms);
} // namespace

AlgoChooser::AlgoChooser (juce::RangedAudioParameter& algorithmParameter)
    : parameter (algorithmParameter), valueStrings (parameter.getAllValueStrings())
{
    setOpaque (true);
    setBufferedToImage (true); // the page underneath goes on animating
}

void AlgoChooser::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto grid = getLocalBounds().toFloat().reduced (unit);
    const auto firstCell = grid.withSize (grid.getWidth() / numColumns, grid.getHeight() / numRows);

    g.fillAll (colorDark1);
    background.draw (g, { 0.0f, -1.5f * unit, width, 0.5f * width });
    drawGridLines (g, grid);

    for (int index = 0; index < numAlgorithms; ++index)
    {
        const auto column = (float) (index % numColumns), row = (float) (index / numColumns);
        const auto cell = firstCell.translated (column * firstCell.getWidth(), row * firstCell.getHeight());
        drawCell (g, index, cell.reduced (unit));
    }
}

void AlgoChooser::drawGridLines (juce::Graphics& g, juce::Rectangle<float> grid) const
{
    juce::Path lines;
    addLine (lines, grid.getRelativePoint (0.0f, 0.5f), grid.getRelativePoint (1.0f, 0.5f));

    for (const auto x : { 1.0f / numColumns, 2.0f / numColumns })
        addLine (lines, grid.getRelativePoint (x, 0.0f), grid.getRelativePoint (x, 1.0f));

    g.setColour (withAlphaByte (colorHighlight2, 0x1a));
    strokeRounded (g, lines, 0.25f * unit);
}

void AlgoChooser::drawCell (juce::Graphics& g, int index, juce::Rectangle<float> area) const
{
    // This is read while painting into the buffered image, so a change of the parameter needs a
    // repaint() to move the highlight.
    const auto isCurrent = index == juce::roundToInt (parameter.convertFrom0to1 (parameter.getValue()));
    const auto kind = juce::String (algoDescriptions[(size_t) index]).upToFirstOccurrenceOf (" ", false, false);

    if (! isCurrent)
    {
        g.setColour (withAlphaByte (colorDark1, 0xbf));
        g.fillRect (area);
    }

    g.setColour (withAlphaByte (colorHighlight2, isCurrent ? 0xff : 0x80));
    g.setFont (1.85f * unit);
    g.drawText (valueStrings[index], area, juce::Justification::centredTop);
    g.setFont (1.75f * unit);
    g.drawText (kind, area, juce::Justification::centredBottom);
}

void AlgoChooser::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.getMouseDownPosition();
    // The division rounds down: at a width of 100 a column has 33 pixels, and x = 99 would give
    // column 3, which std::min takes back to 2. std::max avoids a division by zero at widths below
    // 3.
    const auto column = std::min (position.x / std::max (1, getWidth() / numColumns), numColumns - 1);
    const auto row = position.y > getHeight() / numRows ? 1 : 0;

    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.convertTo0to1 ((float) (column + numColumns * row)));
    parameter.endChangeGesture();

    setVisible (false);
    juce::NullCheckedInvocation::invoke (onChosen);
}
