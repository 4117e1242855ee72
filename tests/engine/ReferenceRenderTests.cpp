/*
 * Renders noise through six algorithm setups, once unsynced and once synced, and compares a sparse
 * excerpt of each render with stored samples. The table holds what differs between the algorithms,
 * while render adds the settings and modulation that they share and picks out eight samples. The
 * test turns the stored and the new excerpt into audio and requires the residual between them to
 * lie below -80 dB. A new rig is made for each render, so no echo or setting passes from one to
 * the next.
 */
#include "support/PlainEcho.h"

#include <gtest/gtest.h>

// Projects must go on sounding as they did. Each render is kept as a few samples from its second second, which
// depend on every step of the algorithm, its feedback, the diffuser and the modulation.

namespace
{
using Excerpt = std::array<float, 8>;

// One row of the table. The rows are aggregates, so their values must follow the order of these
// fields; free and synced have the same type, and swapping them would still compile.
struct Reference
{
    Algorithm algorithm;
    Rig::Settings settings;
    // The target of the second LFO in render, taken from the row's own algorithm so that
    // modulating such a parameter is covered too.
    Param modulated;
    Excerpt free, synced;
};

// Six decimals leave a rounding error of at most 0.0000005. Against a sample of 0.05 that is 100
// dB down, well within the limit of -80 dB.
const Reference references[] {
    { Algorithm::stereo,
      { { Param::stereoSaturation, 40 }, { Param::stereoSpread, 13 }, { Param::stereoCrossfeed, 30 } },
      Param::stereoHighCut,
      { -0.262363f, 0.093942f, 0.081190f, -0.072019f, -0.251929f, -0.359330f, -0.259037f, -0.028819f },
      { 0.301990f, -0.116636f, -0.019741f, -0.159449f, -0.159461f, -0.198742f, 0.023833f, 0.005076f } },
    { Algorithm::reverse,
      { { Param::reverseSmoothing, 17 }, { Param::reverseCrossfeed, 40 }, { Param::reverseReflect, 1 } },
      Param::reverseLowCut,
      { 0.040127f, -0.019542f, 0.004951f, -0.106327f, -0.007608f, 0.013648f, -0.085183f, -0.096104f },
      { 0.001665f, 0.016154f, 0.030658f, -0.069649f, -0.011767f, 0.013008f, -0.006603f, 0.041361f } },
    { Algorithm::varispeed,
      { { Param::varispeedSpeed1, 1.5f },
        { Param::varispeedSpeed2, -0.5f },
        { Param::varispeedCrossfeed, 25 },
        { Param::varispeedRegenPre, 1 } },
      Param::varispeedColor,
      { -0.002701f, 0.012173f, -0.096679f, -0.042380f, -0.064866f, -0.052058f, -0.013931f, -0.015897f },
      { -0.055680f, -0.055591f, -0.052809f, -0.169833f, -0.002058f, 0.115119f, -0.075637f, -0.070315f } },
    { Algorithm::multiTap,
      { { Param::multiTapCount1, 5 },
        { Param::multiTapCount2, 16 },
        { Param::multiTapCrossfeed, 100 },
        { tapLevel (0, 2), 0.9f } },
      Param::multiTapSpread,
      { 0.195646f, -0.145110f, -0.111837f, -0.034283f, 0.109249f, 0.057439f, -0.001107f, -0.154883f },
      { -0.241135f, -0.094231f, 0.096892f, 0.015590f, -0.175299f, 0.214800f, -0.063151f, -0.220090f } },
    { Algorithm::multiHead,
      { { Param::multiHeadSpeed, 1.5f },
        { Param::multiHeadHeads, 3.3f },
        { Param::multiHeadColor, -30 },
        { Param::multiHeadRepitch, 1 } },
      Param::multiHeadWindow,
      { 0.046189f, -0.028588f, 0.012285f, -0.078772f, -0.088868f, -0.020312f, -0.029598f, -0.011143f },
      { -0.001274f, -0.060235f, -0.046781f, -0.054624f, 0.014630f, 0.045148f, -0.026406f, -0.116874f } },
    { Algorithm::granular,
      { { Param::granularPitch, 7 }, { Param::granularSize, 0.07f }, { Param::granularRegrain, 1 } },
      Param::granularLowCut,
      { -0.016504f, -0.051079f, 0.010335f, -0.012579f, -0.075384f, 0.005554f, -0.009350f, -0.067788f },
      { -0.002162f, -0.020813f, -0.063372f, -0.023637f, -0.001956f, 0.039410f, -0.063087f, -0.061468f } },
};

Excerpt render (const Reference& reference, float sync)
{
    PlainEcho rig (reference.algorithm, 0.2f, reference.settings);
    // The sync value, 0 or 1, goes to both lines here and to the second LFO below. The first LFO
    // gets no sync setting, so it is the same in both renders.
    rig.set ({ { Param::sync1, sync }, { Param::sync2, sync }, { Param::time2, 0.13f }, { Param::regen, 50 } });
    rig.set ({ { Param::diffuserMix, 60 }, { Param::diffuserModRate, 1.3f }, { Param::diffuserLowCut, 1 } });
    rig.set ({ { Param::lfo1Rate, 0.4f },
               { Param::lfo2Rate, 0.6f },
               { Param::lfo2Shape, 0.7f },
               { Param::lfo2Sync, sync } });
    rig.set ({ { Param::envelopeAttack, 10 }, { Param::envelopeDecay, 200 }, { Param::mix, 80 } });
    rig.processor.setModGain (ModSource::lfo1, Param::time1, 0.3f);
    rig.processor.setModGain (ModSource::lfo2, reference.modulated, 0.4f);
    rig.processor.setModGain (ModSource::envelope, Param::outputLevel, -0.3f);

    // The noise has to be the same in each run, or the stored samples could not match.
    const auto output = rig.render (Audio::noise (96000));
    Excerpt excerpt;

    // Even steps read channel 0 and odd ones channel 1, at 50000, 56007 and so on up to 92049,
    // still inside the 96000 samples. A ninth step would read at 98056, so a longer excerpt needs
    // a longer render.
    for (size_t i = 0; i < excerpt.size(); ++i)
        excerpt[i] = output[(int) i % 2][50000 + 6007 * i];

    return excerpt;
}

Audio asAudio (const Excerpt& excerpt)
{
    Audio audio ((int) excerpt.size());
    std::ranges::copy (excerpt, audio[0].begin());
    return audio;
}
} // namespace

TEST (ReferenceRenders, TheSoundHasNotChanged)
{
    for (const auto& reference : references)
    {
        for (const auto& [sync, expected] : { std::pair { 0.0f, reference.free }, { 1.0f, reference.synced } })
        {
            const auto actual = render (reference, sync);
            // A mismatch does not end the test, so one run reports the other changed excerpts as
            // well, with their samples in the table's order.
            EXPECT_LT (asAudio (expected).residualDb (asAudio (actual)), -80.0)
                << "algorithm " << (int) reference.algorithm << " now gives " << testing::PrintToString (actual);
        }
    }
}
