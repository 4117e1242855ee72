/*
 * Lays out and draws four stations, each a knob with a toggle beside it. The toggles' icons and
 * connecting lines are painted by the strip itself, from the toggles' bounds and states, so they
 * lie beneath the child components. Three toggles are attached to parameters, while the mix lock
 * is a plain flag in the processor and is wired by hand.
 */
#include "editor/MainStrip.h"

#include "editor/EditorGrid.h"

MainStrip::Station::Station (EditorServices& editor, Param id, Artwork::Name iconName)
    : knob (editor, id, Arc::fromStart, AdvancedKnob::Variant::mainStrip), icon (iconName, colorHighlight2)
{
}

MainStrip::MainStrip (EditorServices& editor)
    : time1 (editor, Param::time1, Artwork::Name::clock),
      time2 (editor, Param::time2, Artwork::Name::clock),
      regen (editor, Param::regen, Artwork::Name::loop),
      mix (editor, Param::mix, Artwork::Name::lock)
{
    // The strip's empty areas let clicks through to what lies behind; its knobs and toggles still
    // receive theirs.
    setInterceptsMouseClicks (false, true);

    for (auto* station : stations)
    {
        addAndMakeVisible (station->knob);
        addAndMakeVisible (station->toggle);
    }

    editor.attachButton (Param::sync1, time1.toggle);
    editor.attachButton (Param::sync2, time2.toggle);
    editor.attachButton (Param::loop, regen.toggle);

    // Sync changes how a time reads.
    for (auto* station : { &time1, &time2 })
        station->toggle.onClick = [station] { station->knob.repaint(); };

    auto& mixLock = editor.getProcessor().mixLock;
    mix.toggle.setName ("MixLock");
    mix.toggle.setToggleState (mixLock, juce::dontSendNotification);
    // The reference leads to the processor's own flag, not to a local copy, so it stays valid
    // after the constructor and the setting outlives the editor.
    mix.toggle.onClick = [this, &mixLock] { mixLock = mix.toggle.getToggleState(); };
}

void MainStrip::setAlgorithm (Algorithm algorithm)
{
    for (auto* station : { &time1, &time2 })
        station->knob.setModulatable (algorithm != Algorithm::varispeed && algorithm != Algorithm::multiHead);
}

void MainStrip::update()
{
    for (auto* station : stations)
        station->knob.update();
}

void MainStrip::paint (juce::Graphics& g)
{
    for (const auto* station : stations)
        drawToggle (g, *station);
}

void MainStrip::drawToggle (juce::Graphics& g, const Station& station) const
{
    const auto unit = station.knob.unit;
    const auto area = station.toggle.getBounds().toFloat().reduced (1.5f * unit);
    station.icon.draw (g, area, station.toggle.getToggleState() ? 1.0f : 0.25f);

    const auto knobIsOnTheLeft = station.knob.getX() < station.toggle.getX();
    // The line fills the gap between icon and knob. For an icon 30 wide at x = 100, it runs from
    // 65.5 to 95.5 with the knob on the left, or from 136 to 166 with it on the right.
    const auto lineStart = area.getX() + (knobIsOnTheLeft ? -1.15f : 1.2f) * area.getWidth();

    g.setColour (withAlphaByte (colorLight2, 0x40));
    g.drawLine (lineStart, area.getCentreY(), lineStart + area.getWidth(), area.getCentreY(), 0.1f * unit);
}

void MainStrip::resized()
{
    placeStation (time1, 0.5f, 3.5f, 0.0f);
    placeStation (time2, 0.5f, 3.5f, 3.0f);
    placeStation (regen, 26.5f, 24.8f, 0.0f);
    placeStation (mix, 26.5f, 24.8f, 3.0f);
}

void MainStrip::placeStation (Station& station, float knobColumn, float toggleColumn, float topRow)
{
    const EditorGrid grid (getLocalBounds());
    const auto top = topRow * grid.row;
    const auto toggleSize = 1.5f * grid.column;

    // Set before the bounds, because setBounds() calls resized() at once when the size changes.
    station.knob.unit = grid.unit;
    // Rows are fractions of the width, like columns. At 960 by 480 a column is 32 and a row 40, so
    // the knob of time2 lands at (16, 184), 96 by 128 in size.
    station.knob.setBounds (grid.atColumn (knobColumn, top + 1.6f * grid.row, 3.0f * grid.column, 4.0f * grid.column));
    station.toggle.setBounds (grid.atColumn (toggleColumn, top + 2.0f * grid.row, toggleSize, toggleSize));
}
