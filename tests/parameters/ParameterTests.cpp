/*
 * Pins down how hosts and users see the parameters: their order, IDs and names, the text each
 * value shows, and how typed text is read back. Most checks make a round trip, in which
 * getValueForText() turns a text into a normalised value, setValueNotifyingHost() stores it and
 * the current text is compared. Text that can't be read gives back the present value, so storing
 * the result changes nothing.
 */
#include "support/Rig.h"
#include "support/ShownTexts.h"

#include <gtest/gtest.h>

TEST (Parameters, HostsListThemInTheOrderThatProjectsRelyOn)
{
    Rig rig;
    const auto& list = rig.processor.getParameters();
    ASSERT_EQ (list.size(), 108);

    // Index in the list, ID and name. The index and the ID are not interchangeable: index 28 has
    // ID 30. The taps of both delays alternate in the list but have consecutive IDs, so tap 16 of
    // the first delay is at index 32 + 2 * 15 = 62 with ID 32 + 15 = 47.
    const std::tuple<int, const char*, const char*> cases[] {
        { 0, "0", " Time 1" },
        { 27, "27", "Algo04: # Taps 2" },
        { 28, "30", "Algo04: Spread" },
        { 29, "28", "Algo04: Low Cut" },
        { 32, "32", "Algo04: Dly 1 Tap 1" },
        { 33, "48", "Algo04: Dly 2 Tap 1" },
        { 62, "47", "Algo04: Dly 1 Tap 16" },
        { 82, "82", "LFO2 Rate" },
        { 107, "107", "Levels: Mute" },
    };

    for (const auto& [index, id, name] : cases)
    {
        const auto& parameter = dynamic_cast<juce::RangedAudioParameter&> (*list[index]);
        EXPECT_EQ (parameter.paramID, juce::String (id));
        EXPECT_EQ (parameter.name, juce::String (name));
    }

    EXPECT_EQ (std::ranges::count_if (list, [] (auto* parameter) { return parameter->isDiscrete(); }), 18);
}

TEST (Parameters, ValuesReadAsText)
{
    // The text is read from the last parameter in a case's settings, and those before it prepare
    // the ground. With sync2 on, time1 at 1 still reads "2.00s", because each delay follows its
    // own switch.
    const std::tuple<Rig::Settings, const char*> cases[] {
        { { { Param::regenBalance, -12.4f } }, "-12" },
        { { { Param::diffuserModRate, 0.01f } }, "0.0" },
        { { { Param::varispeedSpeed1, -1.5f } }, "-1.50" },
        { { { Param::varispeedColor, -0.04f } }, "0.0" }, // "-0.0" would read back as 0
        { { { Param::granularPitch, -0.004f } }, "0.00" },
        { { { Param::loop, 1 } }, "On" },
        { { { Param::algorithm, 0 } }, "Ostrel Reach" },
        { { { Param::algorithm, 5 } }, "Cloud Hollow" },
        { { { Param::granularQuantize, 2 } }, "Fifth" },
        { { { Param::delay1Pan, -1 } }, "L100" },
        { { { Param::delay1Pan, 0.004f } }, "CTR" },
        { { { Param::delay2Pan, 0.5f } }, "R50" },
        { { { Param::time1, 0.5f } }, "1.00s" },
        { { { Param::sync1, 1 }, { Param::time1, 0 } }, "1/32 " },
        { { { Param::sync2, 1 }, { Param::time2, 0.5f } }, "1/2 T" },
        { { { Param::sync2, 1 }, { Param::time1, 1 } }, "2.00s" },
        { { { Param::lfo1Rate, 0.5f } }, "2.21Hz" },
        { { { Param::lfo2Sync, 1 }, { Param::lfo2Rate, 0 } }, "2/1  " },
    };

    for (const auto& [settings, text] : cases)
    {
        // A new rig for each case, so a sync switch set in one doesn't change how the next one
        // reads.
        Rig rig;
        rig.set (settings);
        EXPECT_EQ (rig.processor.parameter (settings.back().first).getCurrentValueAsText(), juce::String (text));
    }

    // A host may ask for the text of a value that no note stands for.
    Rig rig;
    rig.set ({ { Param::sync1, 1 } });
    auto& time = rig.processor.parameter (Param::time1);
    EXPECT_EQ (time.getText (-0.1f, 0), "");
    EXPECT_EQ (time.getText (1.1f, 0), "");
    // Rounds to the nearest note, so a value slightly above 1 still finds the last one, while 1.1
    // is too far away.
    EXPECT_EQ (time.getText (1.02f, 0), "2/1  ");
}

TEST (Parameters, ReadBackEveryTextThatTheyShowAndNoOther)
{
    Rig rig;
    juce::StringArray misread, readNonsense;
    const auto cases = shownTexts();
    // Seven values for each of the 108 parameters, and seven more for the four that also read as
    // notes: 112 * 7 = 784.
    ASSERT_EQ (cases.size(), (108 + 4) * 7u);

    for (const auto& shown : cases)
    {
        // The rig is shared by all cases, so the switch is turned on for this one and off again at
        // the end of the loop.
        if (shown.syncedBy)
            rig.set (*shown.syncedBy, 1);

        auto& parameter = rig.processor.parameter (shown.id);
        const auto text = parameter.getText (shown.normalised, 1024);
        parameter.setValueNotifyingHost (shown.normalised < 0.5f ? 1.0f : 0.0f); // so that a text not read shows
        parameter.setValueNotifyingHost (parameter.getValueForText (text));

        if (parameter.getCurrentValueAsText() != text)
            misread.add (shown.describe (text) + " shows \"" + parameter.getCurrentValueAsText() + "\"");

        // An unreadable text must return exactly the value the parameter has now. A fallback to 0
        // or to the default would overwrite the user's setting.
        for (const auto* typed : nonsense)
            if (parameter.getValueForText (typed) != parameter.getValue())
                readNonsense.add (shown.describe (typed));

        if (shown.syncedBy)
            rig.set (*shown.syncedBy, 0);
    }

    // Failures are gathered and reported together, cut to 2000 characters, so one fault that
    // affects many parameters stays readable.
    EXPECT_EQ (misread.size(), 0) << "of " << cases.size() << ", such as\n"
                                  << misread.joinIntoString ("\n").substring (0, 2000);
    EXPECT_EQ (readNonsense.size(), 0) << "of " << cases.size() * std::size (nonsense) << ", such as\n"
                                       << readNonsense.joinIntoString ("\n").substring (0, 2000);
}

TEST (Parameters, ReadWhatUsersTypeAsTheyShowIt)
{
    // Settings, parameter, typed text and the text shown afterwards. "700" is limited to 100.
    // Where the text is refused, the last entry is the value from before: "L-20" leaves R50, and a
    // plain "0.5" leaves a synced time at "1/2 T".
    const std::tuple<Rig::Settings, Param, const char*, const char*> cases[] {
        { {}, Param::mix, "37", "37" },
        { {}, Param::mix, " 37.4 % ", "37" },
        { {}, Param::mix, "700", "100" },
        { {}, Param::stereoLowCut, "250hz", "250" },
        { {}, Param::granularSize, "0.5 sec", "0.50" },
        { {}, Param::loop, "on", "On" },
        { {}, Param::loop, "1", "On" },
        { {}, Param::algorithm, "PELLITH", "Pellith" },
        { {}, Param::algorithm, "2", "Thornwick" },
        { { { Param::algorithm, 1 } }, Param::algorithm, "Spirefield", "Pellith" }, // never shown
        { {}, Param::varispeedQuantize, "octave", "Octave" },
        { {}, Param::delay1Pan, "l20", "L20" },
        { {}, Param::delay1Pan, "R 5", "R5" },
        { {}, Param::delay1Pan, "ctr", "CTR" },
        { {}, Param::delay1Pan, "-0.5", "L50" },
        { { { Param::delay1Pan, 0.5f } }, Param::delay1Pan, "L-20", "R50" },
        { {}, Param::time1, "1.5 s", "1.50s" },
        { {}, Param::time1, "0.25", "0.25s" },
        { { { Param::time1, 0.5f } }, Param::time1, "1/4", "1.00s" }, // a note value only while synced
        { { { Param::sync1, 1 } }, Param::time1, "1/16 t", "1/16T" },
        { { { Param::sync1, 1 } }, Param::time1, "1/32", "1/32 " },
        { { { Param::sync1, 1 }, { Param::time1, 0.5f } }, Param::time1, "0.5", "1/2 T" },
        { {}, Param::lfo1Rate, "3 Hz", "3.00Hz" },
        { { { Param::lfo1Sync, 1 } }, Param::lfo1Rate, "1/8D", "1/8 D" },
    };

    for (const auto& [settings, id, typed, shown] : cases)
    {
        Rig rig;
        rig.set (settings);
        auto& parameter = rig.processor.parameter (id);
        parameter.setValueNotifyingHost (parameter.getValueForText (typed));
        EXPECT_EQ (parameter.getCurrentValueAsText(), juce::String (shown)) << typed;
    }
}

TEST (Parameters, FreeTimesAndRatesIgnoreANoteValueAndStayInRange)
{
    Rig rig;

    // The four parameters that can be synced, here with sync left off.
    for (const auto id : { Param::time1, Param::time2, Param::lfo1Rate, Param::lfo2Rate })
    {
        auto& parameter = rig.processor.parameter (id);
        parameter.setValueNotifyingHost (0.3f);
        // "1/4" begins with a digit, so reading just the leading number would give 1. The value
        // has to stay at exactly 0.3.
        parameter.setValueNotifyingHost (parameter.getValueForText ("1/4"));
        EXPECT_EQ (parameter.getValue(), 0.3f);

        // Hosts can send values outside 0 to 1. They must end at the nearer limit.
        parameter.setValueNotifyingHost (-1.0f);
        EXPECT_EQ (parameter.getValue(), 0.0f);
        parameter.setValueNotifyingHost (1.1f);
        EXPECT_EQ (parameter.getValue(), 1.0f);
    }
}

TEST (Parameters, NotANumberFromTheHostIsNeverKept)
{
    Rig rig;

    for (auto* parameter : rig.processor.getParameters())
    {
        parameter->setValueNotifyingHost (std::nanf (""));
        // A comparison with NaN is false, so this fails if NaN was kept. The small tolerance
        // leaves room for rounding on the way to the stored value.
        EXPECT_NEAR (parameter->getValue(), parameter->getDefaultValue(), 0.002f);
    }

    // Renders with the values left by the loop, so a NaN that had slipped past the parameters into
    // the audio code would show.
    EXPECT_TRUE (rig.render (Audio::noise (4800)).isFinite());
}
