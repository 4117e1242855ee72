/*
 * Drives a live editor with simulated clicks, parameter changes and ticks, then judges the
 * algorithm pages by their pixels and by the events a processor listener hears. The tests share a
 * rhythm: change some state through the rig, let it tick where the editor has to catch up, then
 * look. The helpers at the top turn events, visible pages and coloured strokes into plain lists,
 * so one comparison covers content, order and count. Several tests keep one rig through a table of
 * cases, so what one case sets is still there in the next.
 */
#include "pages/EchoDiagram.h"
#include "pages/PanelAlgo04.h"
#include "pages/PanelAlgo06.h"
#include "support/Pixels.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

namespace
{
/** Notes what a host is told about the parameters. */
struct HostLog final : juce::AudioProcessorListener
{
    // Listening lasts as long as the object does, and the destructor still uses the processor.
    // Declare a log after its rig, so that it is destroyed first.
    explicit HostLog (juce::AudioProcessor& source) : processor (source) { processor.addListener (this); }
    ~HostLog() override { processor.removeListener (this); }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        note ("begin", index);
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { note ("end", index); }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { note ("set", index); }

    // Turns the index into the parameter's name, as in "set Loop". The value is dropped, so a log
    // proves which events came and in what order, not what was written.
    void note (const juce::String& event, int index)
    {
        events.push_back ((event + " " + processor.getParameters()[index]->getName (100)).toStdString());
    }

    juce::AudioProcessor& processor;
    std::vector<std::string> events;
};

/** A knob from each algorithm's page, in the order of Algorithm. */
constexpr std::array landmarks { Param::stereoLowCut,   Param::reverseLowCut,  Param::varispeedColor,
                                 Param::multiTapLowCut, Param::multiHeadColor, Param::granularLowCut };

// Collects all landmarks on show instead of stopping at the first, so a check against one page
// also fails when two pages are visible together.
std::vector<int> pagesOnShow (OpenEditor& open)
{
    std::vector<int> pages;

    for (size_t page = 0; page < landmarks.size(); ++page)
        if (isOnShow (open.knob (landmarks[page])))
            pages.push_back ((int) page);

    return pages;
}

/** Where strokes of a colour cross a row of the diagram, in pixels from its left edge. */
std::vector<float> strokesAt (const juce::Image& diagram, int y, juce::Colour colour)
{
    std::vector<float> strokes;

    for (int x = 0; x < diagram.getWidth(); ++x)
    {
        // A probe of a single pixel finds the column where a stroke begins.
        if (! findColour (diagram, colour, { x, y, 1, 1 }).isEmpty())
        {
            // Looks at four pixels from there, so a stroke that is a few pixels wide counts once
            // and is placed at its centre. With x = 90 and 91 coloured, the area runs from 90 to
            // 92 and the centre is 91.
            const auto stroke = findColour (diagram, colour, { x, y, 4, 1 });
            strokes.push_back (stroke.toFloat().getCentreX());
            // Together with the loop's own increment this resumes one column past the stroke's
            // right edge. In the example that is x = 93, so a stroke that starts at 92 would be
            // entered late.
            x = stroke.getRight();
        }
    }

    return strokes;
}
} // namespace

TEST (AlgoChooser, TellsTheHostInsideAGestureAndShowsTheChosenPage)
{
    EditorRig rig;
    auto& chooser = rig.find<AlgoChooser>();

    for (int cell = 0; cell < numAlgorithms; ++cell)
    {
        // A new log for each cell starts empty, so the events of earlier clicks don't count.
        HostLog host (rig.processor);
        rig.click ("Algo");
        ASSERT_TRUE (chooser.isVisible());

        // Cells run from left to right in two rows of three. Cell 4 is clicked at 1/3 + 0.3 = 0.63
        // of the width and 0.55 of the height. Both heights lie close to the border between the
        // rows, where a wrong split would pick the other row.
        rig.mouse.click (
            rig.boundsOf (chooser).getRelativePoint ((float) (cell % 3) / 3.0f + 0.3f, cell < 3 ? 0.45f : 0.55f));

        std::erase (host.events, "set Loop"); // the processor's own doing
        EXPECT_THAT (host.events, ElementsAre ("begin Algorithm", "set Algorithm", "end Algorithm"));
        EXPECT_EQ (rig.processor.getAlgorithm(), (Algorithm) cell);
        EXPECT_FALSE (chooser.isVisible());
        EXPECT_THAT (pagesOnShow (rig), ElementsAre (cell));
    }
}

TEST (AlgoChooser, FollowsTheHostWhileAnotherPageHidesIt)
{
    EditorRig rig;
    auto& chooser = rig.find<AlgoChooser>();
    // Takes a new picture on each call, so the same lambda can be asked before and after a change.
    const auto isLit = [&] (juce::Rectangle<int> picture)
    { return ! findColour (lookAt (rig, chooser), juce::Colour (0xff3abec1), picture).isEmpty(); };

    // A cell is 174 pixels wide, so x = 348 is the third column. In the order of Algorithm the top
    // right is number 2, varispeed, and the bottom left is number 3.
    const juce::Rectangle topRight { 348, 40, 174, 37 }, bottomLeft { 0, 157, 174, 37 };

    rig.click ("Algo");
    EXPECT_TRUE (isLit (bottomLeft));
    EXPECT_FALSE (isLit (topRight));

    // Hides the chooser before the parameter changes. The one tick comes while it is hidden and
    // none follows its return, so it has to be right as soon as it shows again.
    rig.selectPage (0);
    rig.set (Param::algorithm, (float) Algorithm::varispeed);
    rig.tick();
    rig.selectPage (2);

    EXPECT_FALSE (isLit (bottomLeft));
    EXPECT_TRUE (isLit (topRight));
    EXPECT_THAT (pagesOnShow (rig), ElementsAre (2));
}

TEST (EchoDiagram, IsRightWhileTheHostRunsNoAudio)
{
    struct Case
    {
        // Applied on top of what the earlier cases set, so their order matters. The third case
        // still has algorithm 0 and a regen of 5, and its full spread turns steps of 45 pixels
        // into 47.25 above and 42.75 below.
        Rig::Settings changes;
        std::vector<float> upper, lower;
    };

    // A second is 45 pixels, and the margins lie at 45 and 495.
    const Case cases[] {
        { { { Param::algorithm, 0 }, { Param::regen, 0 } }, { 45 }, { 45 } },
        { { { Param::regen, 5 } }, { 45, 90, 135 }, { 45, 90, 135 } },
        { { { Param::stereoSpread, 100 } }, { 45, 92.25f, 139.5f }, { 45, 87.75f, 130.5f } },
        { { { Param::algorithm, 1 }, { Param::time2, 1 } }, { 405, 450, 495 }, { 315, 405, 495 } },
        { { { Param::regen, 100 }, { Param::time1, 0.95f }, { Param::time2, 0.85f } },
          { 67.5f, 153, 238.5f, 324, 409.5f, 495 },
          { 112.5f, 189, 265.5f, 342, 418.5f, 495 } },
    };

    EditorRig rig;
    // One second on both lines, or 45 pixels a step. The last case sets 0.95 and 0.85, which stand
    // for 1.9 s and 1.7 s, so its strokes lie 85.5 and 76.5 pixels apart, counted back from the
    // right margin at 495.
    rig.setTime (1.0f);

    for (const auto& [changes, upper, lower] : cases)
    {
        rig.set (changes);
        rig.tick();

        const auto diagram = lookAt (rig, *rig.all<EchoDiagram>().at ((size_t) rig.processor.getAlgorithm()));
        // Pointwise also compares the lengths, so a missing or surplus stroke fails even if the
        // others are within a pixel of their places.
        EXPECT_THAT (strokesAt (diagram, 50, colorHighlight1), Pointwise (FloatNear (1.0f), upper));
        EXPECT_THAT (strokesAt (diagram, 58, colorHighlight2), Pointwise (FloatNear (1.0f), lower));
    }
}

TEST (TapLevels, ADragDrawsLevelsAndStaysWithItsBarOutside)
{
    EditorRig rig;
    const HostLog host (rig.processor);
    const auto area = rig.boundsOf (*rig.all<Algo04MultiSlider>().at (1));
    const auto level = [&] (int tap) { return rig.processor.getPlainValue (tapLevel (1, tap)); };

    // The middle of the bar with index 14, a quarter of the way down from the top, which stands
    // for a level of 0.75.
    rig.mouse.press (area.getRelativePoint (14.5f / maxTaps, 0.25f));
    EXPECT_NEAR (level (14), 0.75f, 0.02f);

    // One bar to the right and up to the top edge, so index 15 is drawn at full level within the
    // same drag.
    rig.mouse.moveBy ({ area.getWidth() / maxTaps, -area.getHeight() / 4 });
    EXPECT_FLOAT_EQ (level (15), 1.0f);

    // Far below the sliders and half their width to the left. The drag must keep hold of index 15
    // and pull it to 0, not draw on the bars it passes.
    rig.mouse.moveBy ({ -area.getWidth() / 2, 2 * area.getHeight() });
    rig.mouse.release();
    EXPECT_FLOAT_EQ (level (15), 0.0f);

    // Names count taps from 1, so index 14 reads as Tap 15. The full list also shows that no other
    // tap was written on the way.
    EXPECT_THAT (host.events,
                 ElementsAre ("set Algo04: Dly 2 Tap 15", "set Algo04: Dly 2 Tap 16", "set Algo04: Dly 2 Tap 16"));
    EXPECT_TRUE (rig.screen.findStaleArea().isEmpty());
}

TEST (TapLevels, OnlyTheTapsInUseAreLit)
{
    EditorRig rig;
    const auto litArea = [&] (size_t line)
    { return findColour (lookAt (rig, *rig.all<Algo04MultiSlider>().at (line)), colorHighlight2); };

    rig.screen.look();
    // Sets the last tap in use on the first line to full, and on the second line a tap that lies
    // beyond those in use.
    rig.set ({ { Param::multiTapCount1, 5 }, { tapLevel (0, 4), 1 }, { tapLevel (1, 2), 1 } });
    rig.tick();

    // The bars are 261 / 16 pixels apart and up to 63 high.
    EXPECT_NEAR (litArea (0).getRight(), 75, 1);
    EXPECT_NEAR (litArea (0).getHeight(), 63, 1);
    // The second bar starts at 16.3 and ends near 26. The third would start at 32.6, so it stays
    // dark although its level is 1.
    EXPECT_NEAR (litArea (1).getRight(), 26, 1);
    // About half of 63: the height comes from the two bars in use, not from the full level of the
    // third tap.
    EXPECT_NEAR (litArea (1).getHeight(), 33, 1);
}

TEST (QuantizedReadouts, ShowWithinATickWhatTheFreeModeShowsForTheSnappedValue)
{
    struct Case
    {
        // The value is what the knob is set to, and inOctaves is where the octave mode should take
        // it. Speeds snap to powers of two, so 0.7 goes to 0.5 and -1.6 to -2, while a pitch of
        // -14 goes to -12.
        Algorithm algorithm;
        Param knob, quantize;
        float value, inOctaves;
    };

    constexpr Case cases[] {
        { Algorithm::varispeed, Param::varispeedSpeed1, Param::varispeedQuantize, 0.7f, 0.5f },
        { Algorithm::varispeed, Param::varispeedSpeed2, Param::varispeedQuantize, -0.05f, 0.0f }, // no minus sign
        { Algorithm::multiHead, Param::multiHeadSpeed, Param::multiHeadQuantize, -1.6f, -2.0f },
        { Algorithm::granular, Param::granularPitch, Param::granularQuantize, -14.0f, -12.0f },
    };

    EditorRig rig;

    for (const auto& test : cases)
    {
        const auto readoutAfter = [&] (const Rig::Settings& changes)
        {
            rig.set (changes);
            rig.tick();
            // Keeps just the part of the knob's area below its top 72 pixels. A clipped image
            // shares its pixels with the whole picture, so the copy makes the result independent
            // of later painting.
            return rig.screen.look()
                .getClippedImage (rig.boundsOf (rig.knob (test.knob)).withTrimmedTop (72))
                .createCopy();
        };

        // Mode 0 is Free. It has to be set anew for each case, because the case before left its
        // list at 3, Octave.
        rig.set ({ { Param::algorithm, (float) test.algorithm }, { test.quantize, 0 } });
        const auto expected = readoutAfter ({ { test.knob, test.inOctaves } });

        // Proves that the raw value reads differently. Without this the next check could pass
        // although nothing had been snapped.
        EXPECT_FALSE (Screen::findDifference (expected, readoutAfter ({ { test.knob, test.value } })).isEmpty());
        // Changes the mode alone. The knob keeps its raw value, and one tick has to be enough for
        // the snapped text.
        EXPECT_TRUE (Screen::findDifference (expected, readoutAfter ({ { test.quantize, 3 } })).isEmpty())
            << (int) test.knob;
    }
}

TEST (QuantizeLists, AClickAnywhereInARowSelectsItAtEverySize)
{
    constexpr std::pair<Algorithm, Param> pages[] { { Algorithm::varispeed, Param::varispeedQuantize },
                                                    { Algorithm::multiHead, Param::multiHeadQuantize },
                                                    { Algorithm::granular, Param::granularQuantize } };
    EditorRig rig;

    for (const auto width : { 450, 900, 1800 })
    {
        rig.editor.setSize (width, width / 2);

        for (const auto& [algorithm, quantize] : pages)
        {
            rig.set (Param::algorithm, (float) algorithm);
            rig.tick();
            // Fetched after the resize and the change of page, since the bounds depend on both.
            // Floats keep the quarters of a row apart at the smallest size.
            const auto list = rig.boundsOf (rig.find<juce::Slider> (toParameterID (quantize))).toFloat();
            const auto rowHeight = list.getHeight() / 4.0f;

            // The rows read Octave, Fifth, Semitone and Free from the top. A click lands in the middle of a quarter.
            for (int row = 0; row < 4; ++row)
            {
                for (int quarter = 0; quarter < 4; ++quarter)
                {
                    // Modes count up from the bottom row: Octave at the top is 3 and Free is 0.
                    const auto mode = 3 - row;
                    // Starts two modes away, so a click that does nothing can't pass. For mode 3
                    // the list first stands at 1.
                    rig.set (quantize, (float) ((mode + 2) % 4));
                    rig.tick();

                    // With rows 20 pixels high, quarter 2 of row 1 is clicked 20 * (1 + 2.5 / 4) =
                    // 32.5 pixels below the top of the list.
                    const auto y = list.getY() + rowHeight * ((float) row + ((float) quarter + 0.5f) / 4.0f);
                    rig.mouse.click (juce::Point { list.getCentreX(), y }.roundToInt());
                    EXPECT_EQ (rig.processor.getPlainValue (quantize), (float) mode)
                        << width << " px wide, algorithm " << (int) algorithm << ", quarter " << quarter << " of row "
                        << row;
                }
            }
        }
    }
}

TEST (GrainDisplay, EachChannelEmitsOnItsSideAndSilenceLetsTheDisplayRest)
{
    EditorRig rig;
    auto& display = rig.find<EyeCandyAlgo06>();
    const auto dotsAfter = [&] (int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            rig.tick();

        return findColour (lookAt (rig, display), colorHighlight2);
    };

    rig.set ({ { Param::algorithm, (float) Algorithm::granular }, { Param::granularSize, 1 } });

    // Writes the meter directly, so the display has a level to react to without any audio being
    // rendered.
    rig.processor.outputMeterLeft = 0.5f;
    const auto left = dotsAfter (30);
    // Checked first, because an empty area could satisfy the comparison below without a single
    // dot.
    EXPECT_FALSE (left.isEmpty());
    EXPECT_LT (left.getBottom(), display.getHeight() / 3);

    rig.processor.outputMeterLeft = 0.0f;
    // Long enough for the dots already emitted to die out.
    EXPECT_TRUE (dotsAfter (250).isEmpty());
    rig.tick();
    // With no dots left, a further tick must not ask for a repaint of the display.
    EXPECT_FALSE (rig.screen.pending.intersects (rig.boundsOf (display)));

    rig.processor.outputMeterRight = 0.5f;
    EXPECT_GT (dotsAfter (30).getY(), 2 * display.getHeight() / 3);
}

TEST (Animations, MoveWhileShownAndWaitWhileHidden)
{
    const std::pair<int, Algorithm> cases[] { { 2, Algorithm::varispeed },
                                              { 2, Algorithm::multiHead },
                                              { 1, Algorithm::stereo } };

    EditorRig rig;
    const auto look = [&] { return lookAt (rig, rig.find<PanelAlgorithm>()); };

    for (const auto& [page, algorithm] : cases)
    {
        rig.set (Param::algorithm, (float) algorithm);
        rig.selectPage (page);
        rig.tick();
        const auto before = look();

        // Lets a tick pass while another page is shown. The picture on return must equal the one
        // from before, so hidden time doesn't move the animation.
        rig.selectPage (0);
        rig.tick();
        rig.selectPage (page);
        EXPECT_TRUE (Screen::findDifference (before, look()).isEmpty());

        // The counterpart: one tick in view must change the picture, so a display that stands
        // still for good fails here.
        rig.tick();
        EXPECT_FALSE (Screen::findDifference (before, look()).isEmpty());
    }
}
