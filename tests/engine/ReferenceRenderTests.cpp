#include "support/PlainEcho.h"

#include <gtest/gtest.h>

// Projects must go on sounding as they did. Each render is kept as a few samples from its second second, which
// depend on every step of the algorithm, its feedback, the diffuser and the modulation.

namespace
{
using Excerpt = std::array<float, 8>;

struct Reference
{
    Algorithm algorithm;
    Rig::Settings settings;
    Param modulated;
    Excerpt free, synced;
};

const Reference references[] {
    { Algorithm::stereo,
      { { Param::stereoSaturation, 40 }, { Param::stereoSpread, 13 }, { Param::stereoCrossfeed, 30 } },
      Param::stereoHighCut,
      { 0.117189f, 0.018805f, 0.135648f, -0.064357f, 0.018522f, -0.331300f, -0.011220f, -0.000628f },
      { 0.227164f, -0.087863f, 0.108532f, -0.146502f, -0.116053f, -0.193665f, -0.022330f, 0.008290f } },
    { Algorithm::reverse,
      { { Param::reverseSmoothing, 17 }, { Param::reverseCrossfeed, 40 }, { Param::reverseReflect, 1 } },
      Param::reverseLowCut,
      { -0.000689f, 0.077270f, -0.130607f, -0.120295f, -0.093313f, -0.038610f, -0.090275f, -0.058695f },
      { -0.020229f, 0.040360f, 0.020064f, -0.070850f, 0.023400f, 0.014337f, -0.031804f, 0.040031f } },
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
      { 0.015712f, 0.132961f, -0.117194f, -0.148658f, 0.007530f, 0.011749f, -0.149820f, -0.040471f },
      { -0.154737f, -0.220324f, 0.058884f, 0.124203f, -0.159328f, 0.341318f, -0.057184f, 0.069204f } },
    { Algorithm::multiHead,
      { { Param::multiHeadSpeed, 1.5f },
        { Param::multiHeadHeads, 3.3f },
        { Param::multiHeadColor, -30 },
        { Param::multiHeadRepitch, 1 } },
      Param::multiHeadWindow,
      { 0.026520f, -0.049428f, -0.044131f, -0.059362f, -0.048685f, 0.155548f, -0.048580f, -0.033444f },
      { -0.046384f, -0.066658f, -0.054078f, 0.013197f, 0.003265f, 0.008316f, -0.090144f, -0.061427f } },
    { Algorithm::granular,
      { { Param::granularPitch, 7 }, { Param::granularSize, 0.07f }, { Param::granularRegrain, 1 } },
      Param::granularLowCut,
      { -0.016504f, -0.051079f, 0.010335f, -0.012579f, -0.075384f, 0.005554f, -0.009350f, -0.067788f },
      { -0.002162f, -0.020813f, -0.063372f, -0.023637f, -0.001956f, 0.039410f, -0.063087f, -0.061468f } },
};

Excerpt render (const Reference& reference, float sync)
{
    PlainEcho rig (reference.algorithm, 0.2f, reference.settings);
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

    const auto output = rig.render (Audio::noise (96000));
    Excerpt excerpt;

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
            EXPECT_LT (asAudio (expected).residualDb (asAudio (actual)), -80.0)
                << "algorithm " << (int) reference.algorithm << " now gives " << testing::PrintToString (actual);
        }
    }
}
