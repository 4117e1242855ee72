#pragma once

#include "parameters/ParameterIds.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** Where the texts that Halvane shows are typed back: every parameter at seven points across its range, and the times
    and the LFO rates also synced. */
struct ShownText
{
    Param id;
    float normalised;
    std::optional<Param> syncedBy; // the switch that is on for this case

    juce::String describe (const juce::String& shown) const
    {
        return juce::String ((int) id) + (syncedBy ? " synced" : "") + " at " + juce::String (normalised, 3) + ": \""
               + shown + "\"";
    }
};

inline std::optional<Param> syncOf (Param id)
{
    switch (id)
    {
        case Param::time1: return Param::sync1;
        case Param::time2: return Param::sync2;
        case Param::lfo1Rate: return Param::lfo1Sync;
        case Param::lfo2Rate: return Param::lfo2Sync;
        default: return std::nullopt;
    }
}

inline std::vector<ShownText> shownTexts()
{
    std::vector<ShownText> cases;

    const auto atSevenPoints = [&cases] (Param id, std::optional<Param> sync)
    {
        for (int point = 0; point <= 6; ++point)
            cases.push_back ({ id, (float) point / 6.0f, sync });
    };

    for (const auto id : allParameters)
    {
        atSevenPoints (id, std::nullopt);

        if (const auto sync = syncOf (id))
            atSevenPoints (id, sync);
    }

    return cases;
}

/** Texts that no parameter reads, whatever it shows. */
constexpr const char* nonsense[] { "banana",     "",  "  ",    "On and off", "12 apples",
                                   "1/4 banana", "L", "1e999", "--1",        "nan" };
