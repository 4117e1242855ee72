/*
 * Drives a real editor with simulated mouse input and checks its layout, its resizing, what it
 * remembers and how its modulation knobs work. A test typically finds a control by name or type,
 * clicks or turns it, and reads the result from the processor, from a component's state or by
 * comparing pictures of the screen. Changes made behind the editor's back need a tick before they
 * can be seen. Tests about reopening make several windows on one processor, since whatever has to
 * last must be kept outside the window.
 */
#include "support/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
TEST (Editor, LaysItsControlsOutInProportion)
{
    struct Case
    {
        // The bounds are the text that JUCE gives for a rectangle: x, y, width and height,
        // measured in the whole editor.
        int width, height;
        const char *control, *bounds;
    };

    // The last four have another shape, as a host may give the window: the editor is centred at the largest size of
    // its own that fits.
    const Case cases[] {
        { 900, 450, "1", "15 172 90 120" },       { 900, 450, "2", "795 60 90 120" },
        { 900, 450, "5", "105 188 45 45" },       { 900, 450, "MixLock", "744 188 45 45" },
        { 900, 450, "Page", "150 112 60 103" },   { 900, 450, "AlgoUp", "558 14 18 18" },
        { 900, 450, "Presets", "342 14 216 18" }, { 450, 225, "0", "8 30 45 60" },
        { 450, 225, "5", "52 94 22 22" },         { 1800, 900, "1", "30 345 180 240" },
        { 1000, 250, "0", "258 33 50 67" },       { 1000, 250, "About", "250 0 150 20" },
        { 900, 600, "1", "15 247 90 120" },       { 900, 600, "Presets", "342 89 216 18" },
    };

    // One editor goes through all the sizes, so each case also checks that nothing is left over
    // from the size before.
    EditorRig rig;

    for (const auto& [width, height, control, bounds] : cases)
    {
        rig.editor.setSize (width, height);
        EXPECT_EQ (rig.boundsOf (rig.find (control)).toString(), bounds) << control << " at a width of " << width;
    }
}

TEST (Editor, TheCornerResizesWithinTheLimitsAndKeepsTheShape)
{
    EditorRig rig;

    // Each drag starts from the size that the last one left, so the order matters: 900 + 100 gives
    // 1000, 1000 + 3000 is held at 1800, and 1800 - 1700 = 100 is held at 450.
    for (const auto& [distance, width] : { std::pair { 100, 1000 }, { 3000, 1800 }, { -1700, 450 } })
    {
        // Two pixels inside the corner, to land on the resizer.
        rig.mouse.press (rig.editor.getLocalBounds().getBottomRight().translated (-2, -2));
        rig.mouse.moveBy ({ distance, distance / 2 });
        rig.mouse.release();

        EXPECT_EQ (rig.editor.getWidth(), width);
        EXPECT_EQ (rig.editor.getHeight(), width / 2);
    }
}

TEST (Editor, TheCornerOfAWindowOfAnotherShapeResizesWhatIsDrawn)
{
    EditorRig rig;
    rig.editor.setSize (900, 716); // as a host may make it, taller than the editor's shape: 900 x 450 is drawn, centred

    // Each step of a drag goes on from the size that the last one gave, and not from the height that the host gave.
    rig.mouse.press ({ 898, 581 });
    rig.mouse.moveBy ({ 10, 5 });
    rig.mouse.moveBy ({ 90, 45 });
    rig.mouse.release();

    EXPECT_EQ (rig.editor.getBounds().toString(), "0 0 1000 500");
}

TEST (Editor, TheNextOpeningStartsWhereTheLastOneStopped)
{
    Rig rig (Rig::Start::withBank);

    {
        // Closed at the end of the block, so the second editor can learn about it only through the
        // processor.
        OpenEditor first (rig.processor);
        first.selectPage (1);
        first.click ("MixLock");
        first.click ("Presets");
        first.editor.setSize (1200, 600);
    }

    OpenEditor second (rig.processor);
    EXPECT_EQ (second.editor.getWidth(), 1200);
    EXPECT_TRUE (second.find<PanelDiffusion>().isVisible());
    EXPECT_FALSE (second.find<PanelAlgorithm>().isVisible());
    // An open browser is deliberately not among the things that are remembered.
    EXPECT_FALSE (second.find<PresetViewer>().isVisible());
    EXPECT_TRUE (second.find<juce::Button> ("MixLock").getToggleState());
    EXPECT_TRUE (rig.processor.mixLock);

    // This processor shares nothing but the folder with the first, so the width must have been
    // written to a file there.
    EXPECT_EQ (HalvaneAudioProcessor (rig.processor.presetFolder).uiWidth, 1200.0f) << "a new instance";
}

TEST (Editor, TheArrowsStepThroughThePresetsAndCloseTheBrowser)
{
    EditorRig rig (Rig::Start::withBank);
    // Steps away from the starting preset first, so that the way up and down again runs between
    // two presets of the list.
    rig.click ("AlgoUp");
    const auto first = rig.processor.getPresetName();

    rig.click ("Presets");
    ASSERT_TRUE (rig.find<PresetViewer>().isVisible());
    rig.click ("AlgoUp");
    EXPECT_FALSE (rig.find<PresetViewer>().isVisible());
    EXPECT_NE (rig.processor.getPresetName(), first);

    rig.click ("AlgoDown");
    EXPECT_EQ (rig.processor.getPresetName(), first);
}

TEST (Editor, OverlaysCanStillBeClosedAfterAResize)
{
    EditorRig rig;

    rig.click ("Presets");
    rig.editor.setSize (1200, 600);
    // The same button opens and closes the browser. If the resize had hidden the browser or lost
    // track of it, this click would open it again.
    rig.click ("Presets");
    EXPECT_FALSE (rig.find<PresetViewer>().isVisible());

    rig.click ("About");
    ASSERT_TRUE (rig.find<AboutSplash>().isVisible());
    rig.editor.setSize (1800, 900);
    // This point lies outside the editor's earlier sizes, so the click reaches the splash only if
    // that has grown with the window.
    rig.mouse.click ({ 1700, 800 });
    EXPECT_FALSE (rig.find<AboutSplash>().isVisible());
}

TEST (Editor, TheTitleFollowsASaveAndAHostsRestore)
{
    EditorRig rig;
    // Taken before the save, so it still holds the old name that the restore must bring back.
    const auto state = rig.saveState();
    const auto atFirst = rig.screen.look();
    const auto title = rig.boundsOf (rig.find ("Presets"));

    ASSERT_TRUE (rig.processor.saveStateToFile (rig.folder.path.getChildFile ("Another name.twpreset")));
    rig.tick();
    EXPECT_TRUE (title.intersects (Screen::findDifference (atFirst, rig.screen.look())));

    rig.loadState (state);
    rig.tick();
    // An empty rectangle means that no pixel differs: the old title is back, and nothing else has
    // changed on the way.
    EXPECT_EQ (Screen::findDifference (atFirst, rig.screen.look()).toString(), "0 0 0 0");
}

TEST (Editor, KeepsItsTypefaceAndColoursWhenAnotherOneCloses)
{
    const auto typefaceName = [] { return juce::Font (12.0f).getTypefacePtr()->getName(); };
    Rig one, other;

    // Closes the older editor in one round and the newer in the other. JUCE's default look and
    // feel is shared by the whole process, so an editor that reset it on closing would change the
    // one still open.
    for (const size_t closing : { 0u, 1u })
    {
        // Optionals let either editor be destroyed by itself while the other stays open, whatever
        // the order in which they were made.
        std::optional<OpenEditor> editors[2];
        editors[0].emplace (one.processor);
        editors[1].emplace (other.processor);
        editors[closing].reset();

        EXPECT_EQ (editors[1 - closing]->editor.findColour (juce::ListBox::backgroundColourId), colorDark1);
        EXPECT_TRUE (typefaceName().startsWith ("Source Sans Pro")) << typefaceName();
    }
}

//==============================================================================
/** Which parameter the amount knobs edit, found by turning one. */
std::optional<Param> findDestination (Rig& rig, OpenEditor& window)
{
    // Knob 10001 belongs to the second source, just as 10000 belongs to the first. The first
    // parameter with a gain from that source is the answer, so the rig must not have such a
    // connection beforehand.
    window.mouse.turn (window.find<juce::Slider> ("10001"), 0.25);

    for (const auto id : allParameters)
        if (rig.processor.getModGain (id, allModSources[1]) != 0.0f)
            return id;

    return {};
}

TEST (EditorModulation, TimeIsOfferedOnlyWhereTheAlgorithmCanModulateIt)
{
    // Regen is the destination that remains when the click on time2 is not accepted.
    const std::pair<Algorithm, Param> cases[] { { Algorithm::stereo, Param::time2 },
                                                { Algorithm::varispeed, Param::regen },
                                                { Algorithm::multiHead, Param::regen } };

    for (const auto& [algorithm, destination] : cases)
    {
        // Covers both ways for an editor to learn the algorithm: on opening, and from a change
        // while it is open, which takes a tick to arrive.
        for (const auto chosenBeforeOpening : { true, false })
        {
            Rig rig;
            rig.set (Param::algorithm, (float) (chosenBeforeOpening ? algorithm : Algorithm::varispeed));
            OpenEditor window (rig.processor);

            if (! chosenBeforeOpening)
            {
                rig.set (Param::algorithm, (float) algorithm);
                window.tick();
            }

            window.mouse.click (window.knob (Param::time2));
            EXPECT_EQ (findDestination (rig, window), destination) << (int) algorithm << " " << chosenBeforeOpening;
        }
    }
}

TEST (EditorModulation, AClickAndAnAmountMakeAConnectionThatIsHeardShownAndSaved)
{
    const Rig::Settings settings { { Param::mix, 50.0f }, { Param::lfo1Rate, 0.7f }, { Param::lfo1Level, 100.0f } };
    const auto input = Audio::noise (24000);
    Rig unconnected, restored;
    EditorRig rig;
    unconnected.set (settings);
    rig.set (settings);

    rig.mouse.click (rig.knob (Param::mix));
    rig.mouse.turn (rig.find<juce::Slider> ("10000"), 0.4);
    // Turning by 0.4 of the travel gives 0.8, as the gain runs from -1 to 1, a span of 2.
    EXPECT_NEAR (rig.processor.getModGain (Param::mix, allModSources[0]), 0.8f, 0.01f);

    rig.tick();
    const auto knobArea = rig.boundsOf (rig.knob (Param::mix));
    // Taken after a tick, so the new connection is already drawn. What differs after the rendering
    // is then the movement of the modulated value.
    const auto atRest = rig.screen.look().getClippedImage (knobArea);
    const auto heard = rig.render (input);
    // Above -20 dB, the difference is more than a tenth of the sound's amplitude, so the
    // connection is plainly audible.
    EXPECT_GT (heard.residualDb (unconnected.render (input)), -20.0);

    rig.tick();
    EXPECT_FALSE (Screen::findDifference (atRest, rig.screen.look().getClippedImage (knobArea)).isEmpty());

    restored.loadState (rig.saveState());
    // The restored instance may differ by at most a thousandth of the amplitude.
    EXPECT_LT (heard.residualDb (restored.render (input)), -60.0);
}
} // namespace
