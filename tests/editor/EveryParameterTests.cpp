/*
 * Tours the editor one parameter at a time, with a rig that brings up a parameter's page, finds
 * its control and works it with the mouse. The order of calls matters: the page is revealed first,
 * since bounds, clicks and images refer to what is then showing, and the values or pixels to
 * compare with are taken after that. Two tests follow a change in both directions, from mouse to
 * value and from host to screen. The other two check that repaints reach what moves and spare what
 * stands still.
 */
#include "pages/Algo04MultiSlider.h"
#include "support/EditorRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** An editor that can be brought to show any parameter's control. */
struct TouringRig : EditorRig
{
    void reveal (Param id)
    {
        // The first parameter of each algorithm.
        constexpr Param firsts[] { Param::stereoLowCut,   Param::reverseLowCut,  Param::varispeedSpeed1,
                                   Param::multiTapCount1, Param::multiHeadSpeed, Param::granularPitch };

        // upper_bound finds the first entry above id, so the one before it starts id's algorithm:
        // reverseLowCut gives 2 - 1 = 1. This needs firsts to stay in ascending enum order.
        if (isBetween (id, Param::stereoLowCut, Param::granularQuantize))
            set (Param::algorithm, (float) (std::ranges::upper_bound (firsts, id) - firsts - 1));

        // An id past the higher bound would pass the second test too, so inputLevel has to be
        // tested first.
        selectPage (id >= Param::inputLevel ? 0 : id >= Param::diffuserSize ? 1 : 2);
        tick();
    }

    juce::Rectangle<int> boundsOfControl (Param id)
    {
        if (id == Param::algorithm)
            return boundsOf (find ("Algo"));

        if (! isBetween (id, Param::multiTapFirstLevel, Param::multiTapLastLevel))
            return boundsOf (find (toParameterID (id)));

        // The tap levels share sliders of maxTaps bars each. Number maxTaps + 2 is the third bar
        // of the second slider, whose left edge lies at 2 / maxTaps of the width.
        const auto number = (int) id - (int) Param::multiTapFirstLevel;
        const auto bars = boundsOf (*all<Algo04MultiSlider>().at ((size_t) (number / maxTaps))).toFloat();
        return bars.getProportion (juce::Rectangle { (float) (number % maxTaps) / maxTaps, 0.0f, 1.0f / maxTaps, 1.0f })
            .toNearestInt();
    }

    /** Does what a user would do to change the parameter. */
    void operate (Param id)
    {
        const auto area = boundsOfControl (id);
        const auto* control = editor.getComponentAt (area.getCentre());
        const auto* slider = dynamic_cast<const juce::Slider*> (control);
        // Turning away from the nearer end leaves room for the change, even for a value that
        // stands at its limit.
        const auto isHigh = processor.parameter (id).getValue() > 0.5f;

        if (slider != nullptr && slider->isRotary())
            mouse.turn (*slider, isHigh ? -0.4 : 0.4);
        else
            mouse.click (area.getRelativePoint (0.6, 0.3));

        // The first click only brings up the chooser, and it takes a second one to change the
        // algorithm.
        if (id == Param::algorithm)
            mouse.click (find<AlgoChooser>());
    }

    std::vector<Param> findChangesSince (const ParameterArray<float>& before) const
    {
        const auto now = readValues();
        std::vector<Param> changed;
        std::ranges::copy_if (allParameters, std::back_inserter (changed),
                              [&] (Param id) { return now[id] != before[id]; });
        return changed;
    }

    ParameterArray<float> readValues() const
    {
        ParameterArray<float> values;

        for (const auto id : allParameters)
            values[id] = processor.parameter (id).getValue();

        return values;
    }
};

TEST (EveryParameter, HasAControlThatChangesItAndNothingElse)
{
    TouringRig rig;

    for (const auto id : allParameters)
    {
        rig.reveal (id);
        rig.set (Param::loop, 0.0f); // or a change of algorithm would switch it off
        // Taken after reveal() and set(), which change parameters themselves and would otherwise
        // show up as changes made by the control.
        const auto before = rig.readValues();
        rig.operate (id);

        EXPECT_EQ (rig.findChangesSince (before), std::vector { id }) << rig.processor.parameter (id).name;
    }
}

TEST (EveryParameter, IsShownWithinATickWhenTheHostChangesItOnAnotherThread)
{
    TouringRig rig;

    for (const auto id : allParameters)
    {
        auto& parameter = rig.processor.parameter (id);
        SCOPED_TRACE (parameter.name);

        rig.reveal (id);
        const auto area = rig.boundsOfControl (id);
        const auto before = rig.screen.look().getClippedImage (area);

        // Going to 0.2 from 0.5 or more, and to 0.8 from less, moves the value by at least 0.3.
        // The join ends the change before the tick, so one tick has to be enough to show it.
        std::thread ([&] { parameter.setValueNotifyingHost (parameter.getValue() >= 0.5f ? 0.2f : 0.8f); }).join();
        rig.tick();

        EXPECT_FALSE (Screen::findDifference (before, rig.screen.look().getClippedImage (area)).isEmpty());
        EXPECT_EQ (rig.screen.findStaleArea().toString(), "0 0 0 0");
    }
}

TEST (EveryPage, RepaintsAllThatMovesUnderModulation)
{
    TouringRig rig;
    rig.set ({ { Param::lfo1Rate, 0.8f }, { Param::lfo1Level, 100.0f } });

    for (const auto id : allParameters)
        rig.processor.setModGain (ModSource::lfo1, id, 1.0f);

    for (const auto id : { Param::stereoLowCut, Param::reverseLowCut, Param::varispeedSpeed1, Param::multiTapCount1,
                           Param::multiHeadSpeed, Param::granularPitch, Param::diffuserSize, Param::inputLevel })
    {
        rig.reveal (id);

        for (int ticks = 0; ticks < 8; ++ticks)
        {
            // Ticks 0, 3 and 6 are loud and the others quiet, so what follows the signal's level
            // has to rise and fall.
            rig.render (Audio::noise (1600, ticks % 3 == 0 ? 0.5f : 0.01f));
            rig.tick();
            rig.screen.look();
        }

        EXPECT_EQ (rig.screen.findStaleArea().toString(), "0 0 0 0") << rig.processor.parameter (id).name;
    }
}

TEST (EveryPage, RepaintsNoControlThatStandsStill)
{
    TouringRig rig;

    for (const auto id : allParameters)
    {
        rig.reveal (id);
        // Looking first takes in the repaints that reveal() asked for, so that pending holds what
        // the next tick adds.
        rig.screen.look();
        rig.tick();

        const auto area = rig.boundsOfControl (id);
        // True only if the whole control is due for a repaint; a part of it may be.
        EXPECT_FALSE (rig.screen.pending.containsRectangle (area)) << rig.processor.parameter (id).name;
    }
}
} // namespace
