#include "allocation/AllocationTrap.h"
#include "support/EditorRig.h"
#include "support/Meddler.h"

#include <gtest/gtest.h>

namespace
{
TEST (AllocationTrap, CatchesEveryWayToTheHeap)
{
    struct alignas (64) Aligned
    {
    };

    static std::atomic<void*> memory; // atomic, or the compiler would leave the calls out

    EXPECT_EQ (countHeapCalls ([] { memory = std::malloc (8); }), 1);
    EXPECT_EQ (countHeapCalls ([] { memory = std::realloc (memory, 800); }), 1);
    EXPECT_EQ (countHeapCalls ([] { std::free (memory); }), 1);
    EXPECT_EQ (countHeapCalls ([] { std::free (memory = std::calloc (1, 8)); }), 2);
    EXPECT_EQ (countHeapCalls ([] { delete static_cast<int*> (memory = new int); }), 2);
    EXPECT_EQ (countHeapCalls ([] { delete static_cast<Aligned*> (memory = new Aligned); }), 2);
    EXPECT_GT (countHeapCalls ([] { toParameterID (Param::mix); }), 0);
    EXPECT_EQ (countHeapCalls ([] {}), 0);
}

/** One algorithm with its editor open. Everything that an audio thread does is done inside the trap. */
class AudioCallback : public testing::TestWithParam<int>
{
protected:
    static constexpr int announcedLength = 128, longestLength = 5000;

    void play (int length)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.copyFrom (channel, 0, noise[channel % 2].data(), length);

        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), length);
        rig.process (block);
        loudest = std::max (loudest, block.getMagnitude (0, 0, length));
    }

    /** Moves every parameter once, the switches included. */
    void playUnderAutomation()
    {
        for (int step = 0; step < numParameters; ++step)
        {
            meddler.automate();
            play (meddler.oneOf ({ 0, 1, 32, announcedLength, announcedLength, longestLength }));
            rig.set (Param::algorithm, (float) GetParam());
        }

        rig.processor.reset();
        play (announcedLength);
    }

    /** What other threads do between two blocks, and so leave to the audio thread to take up. */
    void editAndLoad()
    {
        for (int edit = 0; edit < 20; ++edit)
            meddler.modulate();

        const auto state = rig.saveState();
        meddler.automate();
        rig.loadState (state);
        rig.playing = ! rig.playing;

        rig.selectPage ((int) meddler.below (PageSelector::numPages));
        rig.tick();
        rig.screen.look();
    }

    EditorRig rig;
    Meddler meddler { rig.processor, GetParam() };
    const Audio noise = Audio::noise (longestLength);
    juce::AudioBuffer<float> buffer { rig.processor.getTotalNumInputChannels(), longestLength };
    float loudest = 0.0f;
};

TEST_P (AudioCallback, NeverTouchesTheHeap)
{
    rig.set (Param::algorithm, (float) GetParam());
    rig.prepare (48000.0, announcedLength);

    // From no connection to one for every parameter.
    for (int round = 0; round < 12; ++round)
    {
        EXPECT_EQ (countHeapCalls ([this] { playUnderAutomation(); }), 0) << "in round " << round;
        editAndLoad();
    }

    EXPECT_GT (loudest, 0.0f);
}

INSTANTIATE_TEST_SUITE_P (EveryAlgorithm, AudioCallback, testing::Range (0, numAlgorithms));
} // namespace
