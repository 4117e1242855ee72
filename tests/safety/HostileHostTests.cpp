/*
 * Subjects one algorithm at a time to thousands of steps of wild parameters, gains, transport,
 * formats and input, and asserts after each that the output is finite. A state saved before the
 * disorder is loaded at the end, and the same processor must then sound normal again. The choices
 * come from a seeded Meddler, so a failing run can be repeated with the same seed.
 */
#include "support/EditorRig.h"
#include "support/Meddler.h"

#include <gtest/gtest.h>

namespace
{
constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
constexpr auto largest = std::numeric_limits<float>::max(), tiniest = std::numeric_limits<float>::denorm_min();

/** Whatever a host can get wrong, done to one algorithm. Most faults show only under the sanitizers.
    --gtest_random_seed=N does other things.
*/
class HostileHost : public testing::TestWithParam<int>
{
protected:
    float wildNumber()
    {
        // The sign is drawn separately, which also yields negative infinity and negative zero.
        return meddler.oneOf ({ notANumber, infinity, largest, 1.0e9f, 1000.0f, 2.0f, 1.0e-20f, tiniest, 0.0f })
               * meddler.oneOf ({ 1.0f, -1.0f });
    }

    void changeAParameter()
    {
        // The algorithm never changes here, so each test instance stays with its own. A sync
        // switch goes through in one of three draws.
        const auto id = meddler.nextParameter();

        // A switch clears the echoes, and they need time to build up.
        if (id == Param::algorithm || ((id == Param::sync1 || id == Param::sync2) && ! meddler.oneIn (3)))
            return;

        if (meddler.oneIn (5))
            rig.processor.parameter (id).setValueNotifyingHost (wildNumber());
        else
            meddler.automate (id);
    }

    void changeAGain()
    {
        meddler.modulate (meddler.nextParameter(), meddler.oneIn (3) ? wildNumber() : meddler.between (-1.0f, 1.0f));
    }

    void changeTheTransport()
    {
        rig.bpm = meddler.oneOf<double> ({ wildNumber(), 1.0e300, 1.0, 999.0, meddler.between (20.0f, 300.0f) });
        rig.ppq = meddler.oneOf<double> ({ wildNumber(), 9.0e11, -9.0e11, -1.0e-17, meddler.between (-8.0f, 800.0f) });
        rig.playing = ! meddler.oneIn (4);
    }

    /** Low rates are favoured: at those the ten seconds of the delay buffer wrap around within the test. */
    void prepareAnew()
    {
        const auto mono = juce::AudioChannelSet::mono(), stereo = juce::AudioChannelSet::stereo();
        // The output is either like the input or stereo, so stereo in with mono out never occurs.
        // The empty set turns the second input bus off.
        const auto input = meddler.oneOf ({ mono, stereo }), output = meddler.oneOf ({ input, stereo });
        ASSERT_TRUE (rig.processor.setBusesLayout ({ { input, meddler.oneOf ({ mono, stereo, {} }) }, { output } }));

        rig.prepare (meddler.oneOf ({ 8000.0, 8000.0, 8000.0, 11025.0, 44100.0, 96000.0, 384000.0 }),
                     meddler.oneOf ({ 1, 33, 512, 4096 }));
        // Larger than any block size announced to prepare() above.
        rig.blockSize = 8192;
    }

    Audio nextInput()
    {
        const auto length = meddler.oneOf<size_t> ({ 1, 3, 64, 1 + meddler.below (3000) });
        auto input = Audio::noise ((int) length, meddler.oneOf ({ 0.0f, 1.0e-38f, 1.0f, 1.0f, 1.0e5f, largest }));

        if (meddler.oneIn (4))
            input[meddler.oneOf ({ 0, 1 })][meddler.below (length)] = wildNumber();

        return input;
    }

    void misbehave()
    {
        // One parameter is drawn on each step and the rest is rarer. In 4000 steps that makes
        // about 400 gains, 133 transport changes, 10 new formats, 7 loads and 4 resets.
        changeAParameter();

        if (meddler.oneIn (10))
            changeAGain();

        if (meddler.oneIn (30))
            changeTheTransport();

        if (meddler.oneIn (400))
            prepareAnew();

        if (meddler.oneIn (600))
            rig.loadState (soundState); // also removes the connections

        if (meddler.oneIn (1000))
            rig.processor.reset();
    }

    void lookAtTheEditor()
    {
        rig.selectPage ((int) meddler.below (PageSelector::numPages));
        rig.tick();
        rig.screen.look();
    }

    EditorRig rig;
    // Gives each pair of random seed and algorithm its own number: with six algorithms, seed 2 and
    // algorithm 3 make 15.
    const int seed = numAlgorithms * GTEST_FLAG_GET (random_seed) + GetParam();
    // Built from the rig and the seed, so it must stay declared after both.
    Meddler meddler { rig.processor, seed };
    juce::MemoryBlock soundState;
};

TEST_P (HostileHost, GetsFiniteOutputAndLeavesNoLastingDamage)
{
    rig.set ({ { Param::algorithm, (float) GetParam() }, { Param::mix, 100.0f } });
    rig.setTime (0.1f);
    // Saved before the first wild value, since it serves both the loads along the way and the
    // recovery at the end.
    soundState = rig.saveState();
    prepareAnew();

    for (int step = 0; step < 4000; ++step)
    {
        misbehave();
        const auto input = nextInput();
        ASSERT_TRUE (rig.render (input, &input).isFinite()) << "at step " << step;

        if (step % 100 == 0)
            lookAtTheEditor();
    }

    // Recovery uses the same processor. Only state, transport and format are put back, so lasting
    // damage inside it would still be heard.
    rig.loadState (soundState);
    rig.bpm = 120.0;
    rig.ppq = 0.0;
    rig.prepare (8000.0);

    const auto echoes = rig.render (Audio::noise (rig.samples (3.0)));
    // The lower bound catches a processor that has gone silent, the upper one echoes that have run
    // away.
    EXPECT_GT (echoes.rms (0, rig.samples (2.0)), 0.005);
    EXPECT_LT (echoes.rms (0, rig.samples (2.0)), 1.0);
}

INSTANTIATE_TEST_SUITE_P (EveryAlgorithm, HostileHost, testing::Range (0, numAlgorithms));
} // namespace
