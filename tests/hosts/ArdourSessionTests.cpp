// A session of a real host, headless on its dummy audio backend, saved and opened again by its scripting program.

#include "hosts/HostFixtures.h"

#include <gmock/gmock.h>

namespace
{
using testing::HasSubstr;

constexpr auto createSession = R"lua(
AudioEngine:set_backend ("None (Dummy)", "", "")
local session = create_session (os.getenv ("SESSION_DIR"), "echo", 48000)
local track = session:new_audio_track (2, 2, nil, 1, "Echo", ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true):front ()
local plugin = ARDOUR.LuaAPI.new_plugin (session, "Halvane", ARDOUR.PluginType.VST3, "")
assert (not plugin:isnil (), "no plug-in")
assert (track:add_processor_by_index (plugin, 0, nil, true) == 0)
session:save_state ("", false, false, false, false, false)
print ("saved")
close_session ()
)lua";

constexpr auto openSession = R"lua(
AudioEngine:set_backend ("None (Dummy)", "", "")
local session = load_session (os.getenv ("SESSION_DIR"), "echo")
assert (session, "the session does not open")
for route in session:get_routes ():iter () do
    local plugin = route:nth_plugin (0)
    if not plugin:isnil () then print ("plug-in: " .. plugin:name ()) end
end
print ("alive")
close_session ()
)lua";

Outcome runLua (const char* script)
{
    const auto file = scratch ("session.lua");
    file.replaceWithText (script);
    return run ({ "VST3_PATH=" + shipped ("linux").getFullPathName(),
                  "SESSION_DIR=" + scratch ("session").getFullPathName(), "ardour7-lua", file.getFullPathName() });
}

/** Sets the size in the trailer of the VST3's state, which the session keeps as a preset file in base 64: a header,
    the state, and at the offset that the header gives, a list of where each part lies. */
void damageTrailer (const juce::File& session, juce::uint64 size)
{
    const auto text = session.loadFileAsString();
    const auto start = text.indexOf ("<chunk>") + 7, end = text.indexOf (start, "</chunk>");
    ASSERT_GT (start, 7);

    juce::MemoryOutputStream decoded;
    ASSERT_TRUE (juce::Base64::convertFromBase64 (decoded, text.substring (start, end)));
    auto preset = decoded.getMemoryBlock();
    auto* bytes = static_cast<char*> (preset.getData());
    ASSERT_EQ (std::string (bytes, 4), "VST3");

    const auto* list = bytes + juce::ByteOrder::littleEndianInt64 (bytes + 40);
    ASSERT_EQ (std::string (list, 4), "List");
    auto found = false;

    for (juce::uint32 i = 0; i < juce::ByteOrder::littleEndianInt (list + 4); ++i)
    {
        const auto* entry = list + 8 + 20 * i;

        if (std::string (entry, 4) == "Comp")
        {
            auto* stateEnd = bytes + juce::ByteOrder::littleEndianInt64 (entry + 4)
                             + juce::ByteOrder::littleEndianInt64 (entry + 12);
            ASSERT_EQ (std::string (stateEnd - 15, stateEnd), "JUCEPrivateData");
            const auto littleEndian = juce::ByteOrder::swapIfBigEndian (size);
            std::memcpy (stateEnd - 23, &littleEndian, sizeof (littleEndian));
            found = true;
        }
    }

    ASSERT_TRUE (found);
    const auto encoded = juce::Base64::toBase64 (preset.getData(), preset.getSize());
    ASSERT_TRUE (session.replaceWithText (text.replaceSection (start, end - start, encoded)));
}

TEST (Ardour, ReopensASessionWhoseVst3StateIsDamagedInItsTrailer)
{
    const auto scan = run ({ "LD_LIBRARY_PATH=/usr/lib/ardour7", "/usr/lib/ardour7/ardour-vst3-scanner", "-f",
                             shipped ("linux/Halvane.vst3").getFullPathName() });
    ASSERT_THAT (scan.output, HasSubstr ("Found Plugin: Halvane"));

    const auto created = runLua (createSession);
    ASSERT_EQ (created.status, 0) << created.output;
    ASSERT_THAT (created.output, HasSubstr ("saved"));

    damageTrailer (scratch ("session/echo.ardour"), 0x7fffffff);

    const auto reopened = runLua (openSession);
    EXPECT_EQ (reopened.status, 0) << reopened.output;
    EXPECT_THAT (reopened.output, HasSubstr ("plug-in: Halvane"));
    EXPECT_THAT (reopened.output, HasSubstr ("alive"));
}
} // namespace
