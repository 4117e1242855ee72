/*
 * Builds the parameter layout from one constant table and reads typed text back through the same
 * table. constructParameters walks the rows in order and hands each to a tempo-synced class, to
 * the tap level loop or to makeParameter. Parameters from makeParameter keep references to their
 * row for their text functions, so a row must live as long as they do, which the table's static
 * storage ensures. valueForTypedText goes the other way, from a parameter's ID to its row, whose
 * reader and unit then apply to the text.
 */
#include "parameters/Parameters.h"

#include "parameters/TempoSyncedParameters.h"
#include "parameters/ValueFormatters.h"

namespace
{
using Tree = juce::AudioProcessorValueTreeState;

// Selects the class that constructParameters creates and, in makeParameter, whether the parameter
// is marked as discrete. Range and text format come from the row itself, so a choice may show a
// plain number, as the tap counts do.
enum class Kind
{
    number,
    choice,
    onOff,
    // This kind and lfoRate use just the id, name and kind of their row: the synced classes bring
    // their own range, unit and text.
    delayTime,
    lfoRate,
    tapLevels // one row stands for all 32
};

// The rows fill these fields by position, so their order here must match the braces in the table.
// A switch names three fields and takes the rest from the defaults: 0 to 1 in steps of 1,
// initially 0, shown as "Off".
struct Row
{
    // For tapLevels this is the first id of a whole range, and rowOf maps the others back to it.
    Param id;
    // For tapLevels this is a prefix that gets numbers appended, hence its trailing space.
    const char* name;
    Kind kind;
    // Has two uses: JUCE reports it to the host as the unit, and the text reader accepts it as a
    // suffix. With "%", both "25" and "25 %" read as 25.
    const char* label = "";
    ValueRange range { 0, 1, 1 };
    // In the plain unit, not normalised: 10000 for a high cut means 10000 Hz. It should lie within
    // the range.
    float defaultValue = 0;
    TextFormat text = onOffText;
};

// finePercent keeps tenths even where the row's text is a whole number: a crossfeed of 12.4 is
// held as such and shown as "12".
constexpr ValueRange percent { 0, 100, 1 }, finePercent { 0, 100, 0.1f }, color { -100, 100, 0.01f };

// Hosts that address parameters by index rely on this order.
// clang-format off
constexpr Row rows[] {
    { Param::time1,               " Time 1",                Kind::delayTime },
    { Param::time2,               " Time 2",                Kind::delayTime },
    { Param::regen,               "Regen",                  Kind::number,    "%",    percent,                25,    intText },
    { Param::mix,                 "Mix",                    Kind::number,    "%",    percent,                50,    intText },
    { Param::sync1,               "Sync 1",                 Kind::onOff },
    { Param::sync2,               "Sync 2",                 Kind::onOff },
    { Param::loop,                "Loop",                   Kind::onOff },
    { Param::algorithm,           "Algorithm",              Kind::choice,    "",     { 0, 5, 1 },            3,     algoText },

    { Param::stereoLowCut,        "Algo01: Low Cut",        Kind::number,    "Hz",   LowCutFilterRange,      100,   intText },
    { Param::stereoHighCut,       "Algo01: High Cut",       Kind::number,    "Hz",   HighCutFilterRange,     10000, intText },
    { Param::stereoSaturation,    "Algo01: Saturation",     Kind::number,    "",     percent,                0,     intText },
    { Param::stereoSpread,        "Algo01: Spread",         Kind::number,    "ms",   Algo01_TimeSpreadRange, 0,     intText },
    { Param::stereoCrossfeed,     "Algo01: Crossfeed",      Kind::number,    "%",    finePercent,            0,     intText },

    { Param::reverseLowCut,       "Algo02: Low Cut",        Kind::number,    "Hz",   LowCutFilterRange,      20,    intText },
    { Param::reverseHighCut,      "Algo02: High Cut",       Kind::number,    "Hz",   HighCutFilterRange,     18000, intText },
    { Param::reverseSmoothing,    "Algo02: Smoothing",      Kind::number,    "msec", Algo02_SmoothingRange,  10,    float1Text },
    { Param::reverseCrossfeed,    "Algo02: Crossfeed",      Kind::number,    "%",    finePercent,            0,     intText },
    { Param::reverseReflect,      "Algo02: Reflect",        Kind::onOff },

    { Param::varispeedSpeed1,     "Algo03: Speed 1",        Kind::number,    "x",    Algo03_SpeedRange,      1,     float2Text },
    { Param::varispeedSpeed2,     "Algo03: Speed 2",        Kind::number,    "x",    Algo03_SpeedRange,      1,     float2Text },
    { Param::varispeedColor,      "Algo03: Color",          Kind::number,    "",     color,                  0,     float1Text },
    { Param::varispeedRandom,     "Algo03: Random",         Kind::number,    "",     finePercent,            0,     float1Text },
    { Param::varispeedSmoothing,  "Algo03: Smoothing",      Kind::number,    "",     finePercent,            10,    float1Text },
    { Param::varispeedCrossfeed,  "Algo03: Crossfeed",      Kind::number,    "%",    finePercent,            0,     intText },
    { Param::varispeedRegenPre,   "Algo03: Regen Pre",      Kind::onOff },
    { Param::varispeedQuantize,   "Algo03: Quantize",       Kind::choice,    "",     QuantizeRange,          0,     quantizeText },

    { Param::multiTapCount1,      "Algo04: # Taps 1",       Kind::choice,    "",     Algo04_TapCountRange,   2,     intText },
    { Param::multiTapCount2,      "Algo04: # Taps 2",       Kind::choice,    "",     Algo04_TapCountRange,   2,     intText },
    { Param::multiTapSpread,      "Algo04: Spread",         Kind::number,    "ms",   Algo04_TimeSpreadRange, 0,     intText },
    { Param::multiTapLowCut,      "Algo04: Low Cut",        Kind::number,    "Hz",   LowCutFilterRange,      100,   intText },
    { Param::multiTapHighCut,     "Algo04: High Cut",       Kind::number,    "Hz",   HighCutFilterRange,     10000, intText },
    { Param::multiTapCrossfeed,   "Algo04: Crossfeed",      Kind::number,    "%",    finePercent,            0,     intText },
    { Param::multiTapFirstLevel,  "Algo04: Dly ",           Kind::tapLevels, "",     { 0, 1, 0.01f },        0.5f,  float1Text },

    { Param::multiHeadSpeed,      "Algo05: Speed",          Kind::number,    "",     Algo05_SpeedRange,      1,     float2Text },
    { Param::multiHeadWindow,     "Algo05: Window",         Kind::number,    "",     { 0, 1 },               0.5f,  float2Text },
    { Param::multiHeadHeads,      "Algo05: Heads",          Kind::number,    "",     { 1, 4 },               2,     float2Text },
    { Param::multiHeadColor,      "Algo05: Color",          Kind::number,    "",     color,                  0,     float1Text },
    { Param::multiHeadRepitch,    "Algo05: Repitch",        Kind::onOff },
    { Param::multiHeadQuantize,   "Algo05: Quantize",       Kind::choice,    "",     QuantizeRange,          0,     quantizeText },

    { Param::granularPitch,       "Algo06: Pitch",          Kind::number,    "",     Algo06_GrainPitchRange, 0,     float2Text },
    { Param::granularPitchRandom, "Algo06: Pitch Random",   Kind::number,    "",     { 0, 1 },               0,     float2Text },
    { Param::granularSize,        "Algo06: Size",           Kind::number,    "sec",  Algo06_GrainSizeRange,  0.1f,  float2Text },
    { Param::granularScatter,     "Algo06: Scatter",        Kind::number,    "",     Algo06_GrainSprayRange, 0,     intText },
    { Param::granularLowCut,      "Algo06: Low Cut",        Kind::number,    "Hz",   LowCutFilterRange,      100,   intText },
    { Param::granularHighCut,     "Algo06: High Cut",       Kind::number,    "Hz",   HighCutFilterRange,     10000, intText },
    { Param::granularRegrain,     "Algo06: Regrain",        Kind::onOff },
    { Param::granularQuantize,    "Algo06: Quantize",       Kind::choice,    "",     QuantizeRange,          0,     quantizeText },

    { Param::lfo1Rate,            "LFO1 Rate",              Kind::lfoRate },
    { Param::lfo1Shape,           "LFO1 Shape",             Kind::number,    "",     { 0, 1, 0.01f },        0,     float2Text },
    { Param::lfo1Skew,            "LFO1 Skew",              Kind::number,    "%",    { 0, 100 },             50,    float1Text },
    { Param::lfo1Level,           "LFO1 Level",             Kind::number,    "%",    { 0, 100 },             50,    float1Text },
    { Param::lfo2Rate,            "LFO2 Rate",              Kind::lfoRate },
    { Param::lfo2Shape,           "LFO2 Shape",             Kind::number,    "",     { 0, 1, 0.01f },        0,     float2Text },
    { Param::lfo2Skew,            "LFO2 Skew",              Kind::number,    "%",    { 0, 100 },             50,    float1Text },
    { Param::lfo2Level,           "LFO2 Level",             Kind::number,    "%",    { 0, 100 },             50,    float1Text },
    { Param::lfo1Sync,            "LFO1: Tempo Sync",       Kind::onOff },
    { Param::lfo2Sync,            "LFO2: Tempo Sync",       Kind::onOff },

    { Param::envelopeHighPass,    "Envelope: HPF",          Kind::number,    "Hz",   LowCutFilterRange,      100,   intText },
    { Param::envelopeSense,       "Envelope: Sense",        Kind::number,    "dB",   { -15, 15, 1 },         0,     float1Text },
    { Param::envelopeAttack,      "Envelope: Attack",       Kind::number,    "ms",   { 0, 250, 1 },          0,     intText },
    { Param::envelopeDecay,       "Envelope: Decay",        Kind::number,    "ms",   { 0, 500, 1 },          0,     intText },
    { Param::envelopeSidechain,   "Envelope: Sidechain",    Kind::onOff },

    { Param::diffuserSize,        "Diffuser: Size",         Kind::number,    "%",    percent,                50,    intText },
    { Param::diffuserDiffusion,   "Diffuser: Diffusion",    Kind::number,    "%",    percent,                50,    intText },
    { Param::diffuserModRate,     "Diffuser: Mod Rate",     Kind::number,    "Hz",   Diffuser_ModRateRange,  0.01f, float1Text },
    { Param::diffuserModDepth,    "Diffuser: Mod Depth",    Kind::number,    "%",    percent,                50,    intText },
    { Param::diffuserMix,         "Diffuser: Mix",          Kind::number,    "%",    percent,                0,     intText },
    { Param::diffuserLowCut,      "Diffuser: Low Cut",      Kind::onOff },

    { Param::inputLevel,          "Levels: Input Level",    Kind::number,    "%",    percent,                100,   intText },
    { Param::inputBalance,        "Levels: Input Balance",  Kind::number,    "%",    { -100, 100, 1 },       0,     intText },
    { Param::delay1Pan,           "Levels: Delay 1 Pan",    Kind::number,    "",     { -1, 1 },              -1,    panningText },
    { Param::delay2Pan,           "Levels: Delay 2 Pan",    Kind::number,    "",     { -1, 1 },              1,     panningText },
    { Param::width,               "Levels: Width",          Kind::number,    "%",    percent,                100,   intText },
    { Param::regenBalance,        "Levels: Regen Balance",  Kind::number,    "%",    { -100, 100 },          0,     intText },
    { Param::wetBalance,          "Levels: Wet Balance",    Kind::number,    "%",    { -100, 100, 1 },       0,     intText },
    { Param::outputLevel,         "Levels: Output Level",   Kind::number,    "%",    percent,                100,   intText },
    { Param::mute,                "Levels: Mute",           Kind::onOff },
};
// clang-format on

const Row* rowOf (Param id)
{
    // The table has a single row for the tap levels, so any id of theirs is looked up as the first
    // one. Without this, typed text for the other taps would find no row.
    const auto first =
        isBetween (id, Param::multiTapFirstLevel, Param::multiTapLastLevel) ? Param::multiTapFirstLevel : id;
    // Searches by id and stops at the first match, so a second row with the same id would never be
    // found here. An id without a row gives null, which the caller has to check.
    const auto* found = std::ranges::find (rows, first, &Row::id);
    return found != std::end (rows) ? found : nullptr;
}

// The id and name come separately from the row because the tap levels share one row but need their
// own of each. The row must be an element of the table and not a local copy, since the text
// functions below hold a reference to it after this returns.
std::unique_ptr<Tree::Parameter> makeParameter (Param id, const juce::String& name, const Row& row)
{
    // JUCE asks for a plain value whatever the text: one that is not read gives the value as it is.
    auto self = std::make_shared<const Tree::Parameter*>();
    // The function needs the parameter that it is going to belong to, which does not exist yet, so
    // it holds a shared slot that is filled in below. value_or evaluates its argument even when
    // the text was read, so the slot must be set before the first call.
    const auto typed = [&row, self] (const juce::String& text)
    { return row.text.fromText (text, row.label).value_or ((*self)->get()); };

    // An interval of 0, as in { 0, 100 }, leaves the value continuous; any other makes JUCE snap
    // to its multiples, counted from the start.
    const juce::NormalisableRange<float> range { row.range.start, row.range.end, row.range.interval, row.range.skew };
    // The formatter ignores the maximum length that JUCE passes as the second argument, so a text
    // may come out longer than the host asked for.
    const auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                                .withLabel (row.label)
                                .withDiscrete (row.kind == Kind::choice || row.kind == Kind::onOff)
                                .withStringFromValueFunction ([&row] (float v, int) { return row.text.toText (v); })
                                .withValueFromStringFunction (typed);

    // The parameter stores a copy of the text function, but the copies share the slot, so filling
    // it afterwards reaches the stored one too. The slot holds a raw pointer, so the parameter
    // does not own itself, and moving the unique_ptr out leaves the address valid.
    auto parameter = std::make_unique<Tree::Parameter> (toParameterID (id), name, range, row.defaultValue, attributes);
    *self = parameter.get();
    return parameter;
}

void addTapLevels (Tree::ParameterLayout& layout, const Row& row)
{
    for (int tap = 0; tap < maxTaps; ++tap)
    {
        // The lines are the inner loop, so the levels of one tap stand together before those of
        // the next. Swapping the loops would change the index of these parameters in the host.
        for (int line = 0; line < numLines; ++line)
        {
            const auto name = row.name + juce::String (line + 1) + " Tap " + juce::String (tap + 1);
            layout.add (makeParameter (tapLevel (line, tap), name, row));
        }
    }
}
} // namespace

Tree::ParameterLayout constructParameters()
{
    Tree::ParameterLayout layout;

    for (const auto& row : rows)
    {
        // The synced kinds must be caught before the last branch, which would otherwise build them
        // from the default on/off range and text. That branch takes number, choice and onOff.
        if (row.kind == Kind::delayTime)
            layout.add (std::make_unique<tw::SyncedTimeParameter> (toParameterID (row.id), row.name));
        else if (row.kind == Kind::lfoRate)
            layout.add (std::make_unique<tw::SyncedFrequencyParameter> (toParameterID (row.id), row.name));
        else if (row.kind == Kind::tapLevels)
            addTapLevels (layout, row);
        else
            layout.add (makeParameter (row.id, row.name, row));
    }

    return layout;
}

std::optional<float> valueForTypedText (const juce::AudioProcessorParameter& parameter, const juce::String& text)
{
    // Comes first because the meaning of the text depends on whether the parameter is synced at
    // this moment, which the table does not know.
    if (const auto* synced = dynamic_cast<const tw::SyncedParameter*> (&parameter))
        return synced->valueForTypedText (text);

    const auto* ours = dynamic_cast<const Tree::Parameter*> (&parameter);
    // getIntValue gives 0 for text without a number and ignores what follows the digits, so "7b"
    // would yield 7. The number is therefore just a candidate until the full ID is compared below.
    const auto id = ours != nullptr ? parameterWithNumber (ours->paramID.getIntValue()) : std::nullopt;

    // An id is present only if the cast succeeded, so ours is not null when it is dereferenced
    // here.
    if (const auto* row = id && ours->paramID == toParameterID (*id) ? rowOf (*id) : nullptr)
    {
        // The reader returns a plain value, which is then normalised and limited to the range. For
        // Mix, "25 %" becomes 25 and then 0.25, and "150" ends at 1. An unreadable text stays
        // empty instead of turning into a number.
        const auto plain = row->text.fromText (text, row->label);
        return plain ? std::optional (ours->convertTo0to1 (*plain)) : std::nullopt;
    }

    // Reached by parameters of other classes and by those whose ID has no row. This call returns
    // some number for whatever text it gets, so the result here is never empty.
    return parameter.getValueForText (text);
}
