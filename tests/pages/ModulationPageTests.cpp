/*
 * Checks the modulation page in both directions: amounts loaded or set in the processor must show
 * on the knobs, and turned knobs must write to the destination that was clicked last. Saved states
 * are compared to catch unwanted writes, and settle() comes before such checks so that late
 * notifications have had their chance. The traces are judged by the height of their coloured
 * lines.
 */
#include "support/Pixels.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
struct ModulationPage : testing::Test, EditorRig
{
    std::vector<double> amounts()
    {
        std::vector<double> values;

        // The checks rely on the order in which the knobs are found: the second belongs to LFO 2
        // and the third to the envelope.
        for (const auto* knob : all<UnAdvancedKnob>())
            values.push_back (knob->getValue());

        return values;
    }

    /** Also delivers any notification that a knob may have posted. */
    void settle()
    {
        tick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    /** Around the line of a column's trace. Its centre lies at y = 50.6, and a value of 1 is 17.7 above that. */
    juce::Rectangle<int> traceIn (int column, juce::Colour colour)
    {
        return findColour (lookAt (*this, find<PanelModulation>()), colour, { 225 * column, 28, 225, 46 });
    }
};
} // namespace

TEST_F (ModulationPage, AmountsFollowALoadAndWriteNothingBack)
{
    const auto unconnected = saveState();
    processor.setModGain (ModSource::lfo2, Param::time1, -0.25f);
    processor.setModGain (ModSource::envelope, Param::time1, 1.5f); // a file can hold more than a knob can show
    const auto connected = saveState();

    loadState (connected);
    settle();
    // The gain of 1.5 shows as 1, the end of the knob's range. The state compared next must still
    // hold 1.5, so the knob may not write back what it shows.
    EXPECT_THAT (amounts(), ElementsAre (0.0, -0.25, 1.0));
    EXPECT_EQ (saveState(), connected);

    loadState (unconnected);
    settle();
    EXPECT_THAT (amounts(), ElementsAre (0.0, 0.0, 0.0));
    EXPECT_EQ (saveState(), unconnected);
}

TEST_F (ModulationPage, EachDestinationKeepsItsOwnAmountsAndAClickWritesThemBack)
{
    auto& lfo2Amount = find<UnAdvancedKnob> ("10001");
    const auto connectedDestinations = [this]
    {
        juce::XmlElement state (HalvaneAudioProcessor::stateTag);
        processor.saveStateToXML (state);
        std::vector<int> destinations;

        for (const auto* connection : state.getChildByName ("ModMatrix")->getChildIterator())
            destinations.push_back (connection->getIntAttribute ("Destination"));

        return destinations;
    };

    mouse.click (knob (Param::regen));
    // A fifth of a range that runs from -1 to 1 is 0.4.
    mouse.turn (lfo2Amount, 0.2);
    EXPECT_NEAR (processor.getModGain (Param::regen, ModSource::lfo2), 0.4f, 0.001f);

    // An amount that falls back to 0 is written for the knob clicked next; amounts that stay at 0 write nothing.
    mouse.click (knob (Param::mix));
    EXPECT_THAT (amounts(), ElementsAre (0.0, 0.0, 0.0));
    settle();
    mouse.click (knob (Param::time2));
    settle();
    // Mix is listed although its gain is 0, because its knob fell from 0.4 to 0. Time 2 is absent:
    // the amounts were already 0 when it was clicked.
    EXPECT_THAT (connectedDestinations(), ElementsAre ((int) Param::regen, (int) Param::mix));
    EXPECT_EQ (processor.getModGain (Param::mix, ModSource::lfo2), 0.0f);

    mouse.click (knob (Param::regen));
    EXPECT_NEAR (lfo2Amount.getValue(), 0.4, 0.001);
    settle();
    EXPECT_NEAR (processor.getModGain (Param::regen, ModSource::lfo2), 0.4f, 0.001f);

    mouse.doubleClick (lfo2Amount);
    EXPECT_EQ (processor.getModGain (Param::regen, ModSource::lfo2), 0.0f);
}

TEST_F (ModulationPage, TracesDrawPositiveValuesUpwardsAndRestWhenFlat)
{
    processor.setModGain (ModSource::envelope, Param::time1, -1.0f);
    set (Param::envelopeSense, processor.parameter (Param::envelopeSense).convertFrom0to1 (1.0f));
    render (Audio::noise (samples (1.0), 1.0f));

    // Fills the whole length of the trace with the same value, which makes it flat.
    for (size_t i = 0; i < Trace::length; ++i)
        tick();

    // A value of 1 lies at 50.6 - 17.7 = 32.9. The gain of -1 mirrors it in the next column, to
    // 68.3.
    EXPECT_NEAR (traceIn (2, colorHighlight1).getY(), 33, 1);
    EXPECT_NEAR (traceIn (3, colorHighlight2).getY(), 68, 1);

    tick();
    EXPECT_FALSE (screen.pending.intersects (boundsOf (find<PanelModulation>())));

    // Nothing is connected to this destination, so its trace returns to the centre.
    mouse.click (knob (Param::mix));
    EXPECT_NEAR (traceIn (3, colorHighlight2).getY(), 50, 1);
}
