#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

/** Every parameter. Its number is its ID in hosts, projects and presets, so it never changes. */
enum class Param : int
{
    time1 = 0,
    time2,
    regen,
    mix,
    sync1,
    sync2,
    loop,
    algorithm,

    stereoLowCut = 8,
    stereoHighCut,
    stereoSaturation,
    stereoSpread,
    stereoCrossfeed,

    reverseLowCut = 13,
    reverseHighCut,
    reverseSmoothing,
    reverseCrossfeed,
    reverseReflect,

    varispeedSpeed1 = 18,
    varispeedSpeed2,
    varispeedColor,
    varispeedRandom,
    varispeedSmoothing,
    varispeedCrossfeed,
    varispeedRegenPre,
    varispeedQuantize,

    multiTapCount1 = 26,
    multiTapCount2,
    multiTapLowCut,
    multiTapHighCut,
    multiTapSpread,
    multiTapCrossfeed,
    multiTapFirstLevel = 32, // 16 levels of line 1, then 16 of line 2: see tapLevel()
    multiTapLastLevel = 63,

    multiHeadSpeed = 64,
    multiHeadWindow,
    multiHeadHeads,
    multiHeadColor,
    multiHeadRepitch,
    multiHeadQuantize,

    granularPitch = 70,
    granularPitchRandom,
    granularSize,
    granularScatter,
    granularLowCut,
    granularHighCut,
    granularRegrain,
    granularQuantize,

    lfo1Rate = 78,
    lfo1Shape,
    lfo1Skew,
    lfo1Level,
    lfo2Rate,
    lfo2Shape,
    lfo2Skew,
    lfo2Level,
    lfo1Sync,
    lfo2Sync,

    envelopeHighPass = 88,
    envelopeSense,
    envelopeAttack,
    envelopeDecay,
    envelopeSidechain,

    diffuserSize = 93,
    diffuserDiffusion,
    diffuserModRate,
    diffuserModDepth,
    diffuserMix,
    diffuserLowCut,

    inputLevel = 99,
    inputBalance,
    delay1Pan,
    delay2Pan,
    width,
    regenBalance,
    wetBalance,
    outputLevel,
    mute
};

/** The values of Param::algorithm. */
enum class Algorithm : int
{
    stereo,
    reverse,
    varispeed,
    multiTap,
    multiHead,
    granular
};

constexpr int numParameters = (int) Param::mute + 1;
constexpr int numAlgorithms = (int) Algorithm::granular + 1;
constexpr int numLines = 2; // line 0 is the left channel, line 1 the right
constexpr int maxTaps = 16;

/** All parameters, in the order of their IDs. */
constexpr auto allParameters = []
{
    std::array<Param, numParameters> all {};

    for (size_t i = 0; i < all.size(); ++i)
        all[i] = (Param) i;

    return all;
}();

/** One value for each parameter. */
template <typename Value>
struct ParameterArray : std::array<Value, numParameters>
{
    constexpr Value& operator[] (Param id) noexcept { return this->data()[(size_t) id]; }
    constexpr const Value& operator[] (Param id) const noexcept { return this->data()[(size_t) id]; }
};

/** The level of a Multi-Tap line's tap, both counted from 0. */
constexpr Param tapLevel (int line, int tap) noexcept
{
    return (Param) ((int) Param::multiTapFirstLevel + line * maxTaps + tap);
}

/** Both ends count. */
constexpr bool isBetween (Param id, Param first, Param last) noexcept { return first <= id && id <= last; }

/** The parameter with a number that came from outside, if there is one. */
constexpr std::optional<Param> parameterWithNumber (int number) noexcept
{
    return 0 <= number && number < numParameters ? std::optional { (Param) number } : std::nullopt;
}

/** The ID as hosts, files and components carry it. */
inline juce::String toParameterID (Param id) { return juce::String ((int) id); }
