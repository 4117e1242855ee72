/*
 * Owns a page for each algorithm and shows one at a time, below a heading with the algorithm's
 * name and description. update() compares the processor's algorithm with currentAlgo and swaps the
 * pages when they differ, so a change from the host and one from the chooser take the same path.
 * The chooser stays hidden until the button is clicked.
 */
#include "pages/PanelAlgorithm.h"

#include "pages/AlgoDescriptions.h"
#include "pages/PanelAlgo01.h"
#include "pages/PanelAlgo02.h"
#include "pages/PanelAlgo03.h"
#include "pages/PanelAlgo04.h"
#include "pages/PanelAlgo05.h"
#include "pages/PanelAlgo06.h"

PanelAlgorithm::PanelAlgorithm (EditorServices& editor)
    : PanelBase (editor), algoPages { std::make_unique<PanelAlgo01> (editor), std::make_unique<PanelAlgo02> (editor),
                                      std::make_unique<PanelAlgo03> (editor), std::make_unique<PanelAlgo04> (editor),
                                      std::make_unique<PanelAlgo05> (editor), std::make_unique<PanelAlgo06> (editor) }
{
    addAndMakeVisible (algoButton);

    for (const auto& page : algoPages)
        addChildComponent (*page);

    // Added after the pages, so that it lies in front of them.
    addChildComponent (chooser);
    currentPage().setVisible (true);

    algoButton.onClick = [this] { chooser.setVisible (true); };
    // Switches the page at once instead of on the next tick.
    chooser.onChosen = [this] { update(); };
}

void PanelAlgorithm::update()
{
    if (const auto algorithm = processor.getAlgorithm(); algorithm != currentAlgo)
    {
        // currentPage() follows currentAlgo, so the old page has to be hidden before the
        // assignment, or it would stay visible.
        currentPage().setVisible (false);
        currentAlgo = algorithm;
        currentPage().setVisible (true);

        chooser.repaint(); // it keeps an image of itself
        repaint();
    }

    currentPage().update();
}

void PanelAlgorithm::paint (juce::Graphics& g)
{
    // Most repaints come from the animations below the heading.
    if (! g.clipRegionIntersects (getLocalBounds().withBottom (currentPage().getY())))
        return;

    const auto field = algoButton.getBounds().toFloat();
    const auto faint = withAlphaByte (colorLight2, 0x80);

    g.setColour (algoButton.isMouseButtonDown() ? colorLight2 : faint);
    g.drawRoundedRectangle (field, 0.25f * unit, 0.1f * unit);

    drawLabel (g, "Algorithm", inPixels ({ 3.0f, 1.0f, 10.0f, 2.0f }, unit), juce::Justification::centredLeft);
    drawLabel (g, processor.parameter (Param::algorithm).getCurrentValueAsText(), field);

    g.setColour (faint);
    g.drawText (algoDescriptions[(size_t) currentAlgo], field.withX (field.getRight() + unit),
                juce::Justification::centredLeft);
}

void PanelAlgorithm::resized()
{
    place (algoButton, { 10.0f, 1.0f, 20.0f, 2.0f }, unit);

    chooser.unit = unit;
    chooser.setBounds (getLocalBounds().reduced ((int) unit, (int) (0.25f * unit)).withX (0));

    for (const auto& page : algoPages)
    {
        // The unit goes first, since setBounds() can call resized(), which already lays the page
        // out with it.
        page->unit = unit;
        page->setBounds (getLocalBounds().toFloat().withTrimmedTop (4.0f * unit).toNearestInt());
    }
}
