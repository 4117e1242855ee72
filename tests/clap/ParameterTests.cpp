/*
 * Tests how parameters pass between the host, the plug-in and its editor. Changes go in as events
 * of the host or, through the fixture's processor, as an editor's control makes them, and what
 * comes out is compared as a list of reports. The helpers flushed and processed empty that list as
 * they return it, so each expectation sees only what is new since the last. Calls of processed
 * need an active plug-in; flushed works either way.
 */
#include "clap/ClapFixture.h"

#include <thread>

namespace clap
{
namespace
{
class ClapParameters : public ClapFixture
{
protected:
    using Report = ClapHost::Report;

    // Gestures carry neither value nor time, so both stay 0. Reports are compared in all their
    // fields.
    static Report began (Param id) { return { abi::EventHeader::gestureBegin, idOf (id) }; }
    static Report ended (Param id) { return { abi::EventHeader::gestureEnd, idOf (id) }; }

    static Report became (Param id, double value, uint32_t time = 0)
    {
        return { abi::EventHeader::paramValue, idOf (id), value, time };
    }

    // Taking the reports out leaves an empty list, and includes what earlier flushes have left
    // there.
    std::vector<Report> flushed (const std::vector<ClapHost::Event>& events = {})
    {
        host.flush (events);
        return std::exchange (host.reports, {});
    }

    // Silence of 256 frames in two channels; an event's time counts from the first of them.
    std::vector<Report> processed (const std::vector<ClapHost::Event>& events = {})
    {
        host.render (ClapHost::Channels (2, std::vector<float> (256)), events);
        return std::exchange (host.reports, {});
    }

    /** As a control of the editor does it. */
    void drag (Param id, std::initializer_list<float> values)
    {
        auto& parameter = processor->parameter (id);
        parameter.beginChangeGesture();

        for (const auto value : values)
            parameter.setValueNotifyingHost (value);

        parameter.endChangeGesture();
    }

    const abi::PluginParams& params = host.get<abi::PluginParams>();
};

TEST_F (ClapParameters, AreListedWithTheirOwnIdsAndSteps)
{
    std::vector<abi::ParamInfo> list;

    // The length of the list is the next index, up to the first that getInfo refuses.
    for (abi::ParamInfo info; params.getInfo (host.plugin, (uint32_t) list.size(), &info);)
    {
        EXPECT_EQ (info.name, processor->parameter ((Param) info.id).getName (100));
        EXPECT_TRUE (info.flags & info.isAutomatable);
        list.push_back (info);
    }

    ASSERT_EQ (list.size(), 108u);
    EXPECT_EQ (params.count (host.plugin), 108u);
    EXPECT_EQ (std::ranges::count_if (list, [] (const auto& info) { return info.flags & info.isStepped; }), 18);

    const auto at = [&] (size_t i)
    { return std::tuple (list[i].id, list[i].minValue, list[i].maxValue, list[i].defaultValue); };
    // These positions pin down the order of the list as well as the ranges. Switches and counts
    // use their own steps, such as 1 to 16, while continuous parameters go from 0 to 1 whatever
    // their texts show.
    EXPECT_EQ (at (2), std::tuple (idOf (Param::regen), 0.0, 1.0, 0.25));
    EXPECT_EQ (at (7), std::tuple (idOf (Param::algorithm), 0.0, 5.0, 3.0));
    EXPECT_EQ (at (26), std::tuple (idOf (Param::multiTapCount1), 1.0, 16.0, 2.0));
    EXPECT_EQ (at (28), std::tuple (idOf (Param::multiTapSpread), 0.0, 1.0, 0.5));
    EXPECT_EQ (at (33), std::tuple (idOf (tapLevel (1, 0)), 0.0, 1.0, 0.5));
}

TEST_F (ClapParameters, TurnValuesIntoTextsAndBack)
{
    // The value 99 lies beyond the last algorithm, 5, and shows that one's name. A spread of 0 is
    // the lower end of its range and reads as -100 ms.
    const std::tuple<Param, double, const char*> texts[] { { Param::mix, 0.5, "50 %" },
                                                           { Param::algorithm, 3, "Calderon" },
                                                           { Param::algorithm, 99, "Cloud Hollow" },
                                                           { Param::multiTapCount1, 16, "16" },
                                                           { Param::loop, 1, "On" },
                                                           { Param::time1, 0.5, "1.00s" },
                                                           { Param::multiTapSpread, 0, "-100 ms" } };

    for (const auto& [id, value, text] : texts)
        EXPECT_EQ (host.getText (idOf (id), value), text);

    // With the parameter itself at 0.75, "1s" must still be read below as a value whose text is
    // "1.00s".
    host.flush ({ change (Param::time1, 0.75) });

    // A number beyond the range is held at its end, so "700" for the mix gives 1.
    const std::tuple<Param, const char*, double> values[] { { Param::mix, "25 %", 0.25 },
                                                            { Param::mix, "700", 1 },
                                                            { Param::multiTapCount1, "7", 7 } };

    for (const auto& [id, text, expected] : values)
    {
        // Starts outside the ranges, so a value that was never written cannot pass for a result.
        auto value = -1.0;
        EXPECT_TRUE (params.textToValue (host.plugin, idOf (id), text, &value));
        EXPECT_EQ (value, expected) << text;
    }

    auto time = -1.0;
    EXPECT_TRUE (params.textToValue (host.plugin, idOf (Param::time1), "1s", &time));
    EXPECT_EQ (host.getText (idOf (Param::time1), time), "1.00s");
    EXPECT_FALSE (params.textToValue (host.plugin, idOf (Param::mix), "banana", &time));
    // There are 108 parameters, and 108 is not the id of one.
    EXPECT_FALSE (params.textToValue (host.plugin, 108, "1", &time));

    // Only 4 of the bytes are offered: three letters and the terminating zero fit, and the two x
    // after them must stay untouched. The comparison names a length of 6 because the text holds a
    // zero in its middle.
    char small[] = "xxxxxx";
    EXPECT_TRUE (params.valueToText (host.plugin, idOf (Param::algorithm), 3, small, 4));
    EXPECT_EQ (std::string (small, 6), std::string ("Cal\0xx", 6));
    EXPECT_FALSE (params.valueToText (host.plugin, 108, 0, small, 4));
}

TEST_F (ClapParameters, TakeTheHostsChangesWithoutEchoingThem)
{
    // An event from another space must be ignored, although its id and value would fit. If it were
    // taken, regen would end at 1 and not at its default of 0.25.
    auto foreign = change (Param::regen, 1.0);
    std::get<abi::ParamValueEvent> (foreign).header.space = 7;

    // A count of 7.9 drops to 7, 1e300 is held at 1, NAN and the unknown id 108 do nothing, and
    // none of it comes back as a report.
    EXPECT_THAT (
        flushed ({ change (Param::multiTapSpread, 0.75), change (Param::multiTapCount1, 7.9),
                   change (Param::mix, 1e300), change (Param::regen, NAN), foreign, ClapHost::change (108, 1.0) }),
        IsEmpty());

    // A spread of 0.75 lies three quarters of the way from -100 to 100, which is 50.
    EXPECT_EQ (processor->getPlainValue (Param::multiTapSpread), 50.0f);
    EXPECT_EQ (valueOf (Param::multiTapCount1), 7.0);
    EXPECT_EQ (valueOf (Param::mix), 1.0);
    EXPECT_EQ (valueOf (Param::regen), 0.25);

    host.activate();
    // Frame 255 is the last of the block.
    EXPECT_THAT (processed ({ change (Param::time1, 0.5, 255) }), IsEmpty());
    EXPECT_EQ (valueOf (Param::time1), 0.5);

    host.idle();
    EXPECT_FALSE (host.flushRequested);
    EXPECT_FALSE (host.dirty);
}

TEST_F (ClapParameters, ReportTheEditorsChangesInsideTheirGestures)
{
    // Two values within one gesture, of which only the later is reported, since nothing was
    // collected between them.
    drag (Param::multiTapSpread, { 0.1f, 0.75f });
    // The plug-in's request for a flush is seen after a turn of the main loop.
    host.idle();
    EXPECT_TRUE (host.flushRequested);
    EXPECT_THAT (flushed(), ElementsAre (began (Param::multiTapSpread), became (Param::multiTapSpread, 0.75),
                                         ended (Param::multiTapSpread)));

    host.activate();
    auto& taps = processor->parameter (Param::multiTapCount1);
    taps.beginChangeGesture();
    EXPECT_THAT (processed(), ElementsAre (began (Param::multiTapCount1)));
    // The editor's side counts from 0 to 1, so 1 here is the count of 16 in the report.
    taps.setValueNotifyingHost (1.0f);
    EXPECT_THAT (processed(), ElementsAre (became (Param::multiTapCount1, 16)));
    taps.endChangeGesture();
    EXPECT_THAT (processed(), ElementsAre (ended (Param::multiTapCount1)));
    EXPECT_THAT (processed(), IsEmpty());
}

TEST_F (ClapParameters, LoseNoReportToAFullList)
{
    drag (Param::regen, { 0.5f });
    drag (Param::mix, { 0.25f });

    // The room is set anew in each round because it counts down. The first flush has no room at
    // all, the next six take one report each, and the eighth finds nothing left.
    for (int i = 0; i < 8; ++i)
    {
        host.roomForReports = i == 0 ? 0 : 1;
        host.flush();
    }

    EXPECT_THAT (host.reports, ElementsAre (began (Param::regen), became (Param::regen, 0.5), ended (Param::regen),
                                            began (Param::mix), became (Param::mix, 0.25), ended (Param::mix)));
}

TEST_F (ClapParameters, KeepGesturesWholeWhileAudioRunsOnAnotherThread)
{
    host.activate();
    {
        // Leaving the scope stops and joins the thread, so the main thread reads the reports only
        // after the last flush there.
        const std::jthread audio (
            [this] (std::stop_token stop)
            {
                while (! stop.stop_requested())
                    host.flush();
            });

        // The value goes to 0 in each gesture and then to a slowly rising one, which ends at
        // exactly 20000 / 20000 = 1.
        for (int i = 1; i <= 20000; ++i)
            drag (Param::time1, { 0.0f, (float) i / 20000 });
    }

    auto open = false;
    auto latest = -1.0;

    for (const auto& report : flushed())
    {
        // A gesture may begin only when none is open, and a value or an end may come only inside
        // one.
        ASSERT_EQ (open, report.type != abi::EventHeader::gestureBegin);
        open = report.type != abi::EventHeader::gestureEnd;
        latest = report.type == abi::EventHeader::paramValue ? report.value : latest;
    }

    EXPECT_FALSE (open);
    // Values on the way may be skipped, but the last one must arrive.
    EXPECT_EQ (latest, 1.0);
}

TEST_F (ClapParameters, ReportTheLoopThatASwitchTurnsOff)
{
    // The host set the loop but did not turn it off; the sync switch did. That is the plug-in's
    // own change, and the host has to hear of it, unlike its own changes.
    EXPECT_THAT (flushed ({ change (Param::loop, 1), change (Param::sync1, 1) }),
                 ElementsAre (became (Param::loop, 0)));

    host.activate();
    // The report bears the time of the event that caused it, 70, and not that of the loop's own
    // change at 5.
    EXPECT_THAT (processed ({ change (Param::loop, 1, 5), change (Param::algorithm, 1, 70) }),
                 ElementsAre (became (Param::loop, 0, 70)));

    // The host has the last word.
    EXPECT_THAT (processed ({ change (Param::loop, 1), change (Param::algorithm, 2, 9), change (Param::loop, 1, 9) }),
                 IsEmpty());
    // The loop is turned off and on again at frame 9, so it ends as the host has set it and there
    // is nothing to tell.
    EXPECT_EQ (valueOf (Param::loop), 1.0);
}

TEST_F (ClapParameters, HaveTheirTextsReadAgainOnlyWhenASwitchRewordsThem)
{
    const std::pair<Param, uint32_t> cases[] { { Param::mute, 0 },
                                               { Param::sync1, abi::HostParams::texts },
                                               { Param::lfo2Sync, abi::HostParams::texts } };

    for (const auto& [id, rescan] : cases)
    {
        // The flush only notes that texts have changed; the host is told in the following turn of
        // the main loop. The mute switch changes no texts and asks for nothing.
        host.flush ({ change (id, 1) });
        EXPECT_EQ (host.rescans, 0u) << "a flush may be on the audio thread";
        host.idle();
        // Reading sets the flags back to 0, as the next case expects to start from there.
        EXPECT_EQ (std::exchange (host.rescans, 0), rescan);
    }

    // The sync switch is still on from the cases above, so 0.5 reads as a note length and no
    // longer as "1.00s".
    EXPECT_EQ (host.getText (idOf (Param::time1), 0.5), "1/2 T");
}
} // namespace
} // namespace clap
