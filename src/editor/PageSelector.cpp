/*
 * A stepped slider over the page numbers 0 to 2, painted as a stack of icons.
 */
#include "editor/PageSelector.h"

PageSelector::PageSelector() : Slider (LinearVertical, NoTextBox)
{
    setName ("Page");
    setRange (0.0, numPages - 1, 1.0);
}

void PageSelector::paint (juce::Graphics& g)
{
    auto column = getLocalBounds().toFloat();
    const auto rowHeight = column.getHeight() / numPages;

    // Page 0 takes the lowest row, where a vertical slider has its minimum.
    for (int page = 0; page < numPages; ++page)
    {
        const auto area = column.removeFromBottom (rowHeight).reduced (2.0f * unit, unit);
        icons[(size_t) page].draw (g, area, page == getPage() ? 1.0f : 0.35f);
    }
}
