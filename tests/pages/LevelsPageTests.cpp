/*
 * Checks the level meters by writing peaks straight into the processor, ticking the editor and
 * counting lit bars in the picture. A meter jumps up to a higher peak at once but sinks by one bar
 * a tick, so each expected count depends on the ticks before it.
 */
#include "support/Pixels.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
struct LevelsPage : testing::Test, EditorRig
{
    LevelsPage() { selectPage (0); }

    /** Input left and right, output left and right. The lowest bar lies at y = 195.75, and bars are 3.51 apart. */
    std::vector<int> litBarsAfter (int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            tick();

        const auto page = lookAt (*this, find<PanelLevels>());
        std::vector<int> bars;

        for (const auto x : { 144, 162, 387, 405 })
        {
            const auto lit = findColour (page, colorHighlight1, { x, 0, 1, 198 });
            // The topmost lit pixel gives the count: y = 23 is 1 + 172 / 3.51, or 50 bars.
            bars.push_back (lit.isEmpty() ? 0 : 1 + juce::roundToInt ((195.0 - lit.getY()) / 3.51));
        }

        return bars;
    }

    void setPeaks (float inLeft, float inRight, float outLeft, float outRight)
    {
        processor.inputMeterLeft = inLeft;
        processor.inputMeterRight = inRight;
        processor.outputMeterLeft = outLeft;
        processor.outputMeterRight = outRight;
    }
};
} // namespace

TEST_F (LevelsPage, EachMeterRisesAtOnceAndFallsByABarOnEveryTick)
{
    EXPECT_THAT (litBarsAfter (1), ElementsAre (0, 0, 0, 0));

    setPeaks (0.01f, 0.03f, 0.49f, 0.99f);
    EXPECT_THAT (litBarsAfter (1), ElementsAre (1, 2, 25, 50));

    setPeaks (0.0f, 0.0f, 0.39f, 0.0f);
    EXPECT_THAT (litBarsAfter (1), ElementsAre (0, 1, 24, 49));
    // The third meter stops at 20, the height of its peak of 0.39, while the fourth sinks on from
    // 49 to 29.
    EXPECT_THAT (litBarsAfter (20), ElementsAre (0, 0, 20, 29));

    setPeaks (0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_THAT (litBarsAfter (29), ElementsAre (0, 0, 0, 0));
}

TEST_F (LevelsPage, MetersHoldWhileThePageIsHidden)
{
    setPeaks (0.49f, 0.0f, 0.0f, 0.0f);
    tick();

    setPeaks (0.0f, 0.0f, 0.0f, 0.0f);
    selectPage (2);
    litBarsAfter (10);
    selectPage (0);

    // One below the 25 bars of before, so the ten hidden ticks took nothing away.
    EXPECT_THAT (litBarsAfter (1), ElementsAre (24, 0, 0, 0));
}
