// A session of a real host, headless on its dummy audio backend, saved and opened again by its scripting program.

#include "hosting/HostedPlugin.h"
#include "hosts/HostFixtures.h"

#include <gmock/gmock.h>
#include <stdexcept>

namespace
{
using testing::HasSubstr;

// Makes a session named echo with Halvane as the first processor of a stereo track. A failed
// assertion ends the script before it prints "saved", the word that the fixture looks for.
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

// Opens the session, names the first plug-in of each route that has one, and saves again so that
// the test can read the state that Halvane gives back. "alive" comes after the save, so it also
// tells that the save returned.
constexpr auto openSession = R"lua(
AudioEngine:set_backend ("None (Dummy)", "", "")
local session = load_session (os.getenv ("SESSION_DIR"), "echo")
assert (session, "the session does not open")
for route in session:get_routes ():iter () do
    local plugin = route:nth_plugin (0)
    if not plugin:isnil () then print ("plug-in: " .. plugin:name ()) end
end
session:save_state ("", false, false, false, false, false)
print ("alive")
close_session ()
)lua";

// The scripts are constants and find their session through the environment. VST3_PATH points at
// the shipped folder, so that the host finds the plug-in under test there.
Outcome runLua (const char* script, const juce::File& session)
{
    const auto file = scratch ("session.lua");
    file.replaceWithText (script);
    return run ({ "VST3_PATH=" + shipped ("linux").getFullPathName(), "SESSION_DIR=" + session.getFullPathName(),
                  "ardour7-lua", file.getFullPathName() });
}

/** The VST3's state in a session, which keeps it as a preset file in base 64: a header that gives where the list of
    parts lies, the parts, and the list, which gives each part's name, place and size. */
class SessionState
{
public:
    explicit SessionState (const juce::File& sessionFile) : file (sessionFile), text (file.loadFileAsString())
    {
        // The tag has 7 characters, and indexOf gives -1 when it is missing. The start is then 6,
        // which the check below catches as less than 7; a missing end tag gives -1, which is less
        // than the start.
        start = text.indexOf ("<chunk>") + 7;
        end = text.indexOf (start, "</chunk>");
        juce::MemoryOutputStream decoded;

        if (start < 7 || end < start || ! juce::Base64::convertFromBase64 (decoded, text.substring (start, end)))
            throw std::runtime_error ("the session holds no state of a VST3");

        const auto preset = decoded.getMemoryBlock();
        const auto* bytes = static_cast<const char*> (preset.getData());
        // The eight bytes at 40 hold the list's distance from the beginning of the preset.
        const auto* list = bytes + juce::ByteOrder::littleEndianInt64 (bytes + listPlace);

        if (std::string (bytes, 4) != "VST3" || std::string (list, 4) != "List")
            throw std::runtime_error ("the VST3's state is not a preset file");

        header.append (bytes, headerSize);

        for (juce::uint32 i = 0; i < juce::ByteOrder::littleEndianInt (list + 4); ++i)
        {
            // The list opens with four letters and a count of four bytes, and its entries take 20
            // bytes: 4 for the name, 8 for the place and 8 for the size. The second entry thus
            // starts at 28, with its place at 32 and its size at 40.
            const auto* entry = list + 8 + 20 * i;
            const auto* part = bytes + juce::ByteOrder::littleEndianInt64 (entry + 4);
            parts.push_back ({ std::string (entry, 4),
                               juce::MemoryBlock (part, (size_t) juce::ByteOrder::littleEndianInt64 (entry + 12)) });
        }
    }

    /** The processor's state, with the VST3's trailer. */
    juce::MemoryBlock& component() { return partNamed ("Comp"); }

    // Builds the preset anew from the parts, so a part may have changed its length since it was
    // read. The text and its bounds stay as they were loaded, so another call would again replace
    // the original chunk.
    void save()
    {
        juce::MemoryOutputStream preset, list;
        // The header still carries the old place of the list, which is overwritten once the parts
        // are in.
        preset << header;
        list << "List";
        list.writeInt ((int) parts.size());

        for (const auto& [name, content] : parts)
        {
            list << juce::String (name);
            // The preset's size before the content is added is the place where the part will
            // begin. The first part lies at 48, just after the header; if it has 100 bytes, the
            // second lies at 148.
            list.writeInt64 ((juce::int64) preset.getDataSize());
            list.writeInt64 ((juce::int64) content.getSize());
            preset << content;
        }

        auto whole = preset.getMemoryBlock();
        // The list follows the last part, so the size so far is its place, stored in little-endian
        // order like the other numbers.
        const auto listOffset = juce::ByteOrder::swapIfBigEndian ((juce::uint64) whole.getSize());
        whole.copyFrom (&listOffset, listPlace, sizeof (listOffset));
        whole.append (list.getData(), list.getDataSize());

        const auto encoded = juce::Base64::toBase64 (whole.getData(), whole.getSize());
        ASSERT_TRUE (file.replaceWithText (text.replaceSection (start, end - start, encoded)));
    }

private:
    static constexpr int listPlace = 40, headerSize = 48;

    // The reference points into the parts, so a caller can replace the content before saving. It
    // is valid as long as this object lives.
    juce::MemoryBlock& partNamed (const std::string& name)
    {
        for (auto& part : parts)
            if (part.first == name)
                return part.second;

        throw std::runtime_error ("the VST3's state has no part " + name);
    }

    juce::File file;
    juce::String text;
    int start, end;
    juce::MemoryBlock header;
    std::vector<std::pair<std::string, juce::MemoryBlock>> parts;
};

/** Halvane's own state, without the trailer that the VST3 adds. */
std::unique_ptr<juce::XmlElement> processorStateIn (const juce::MemoryBlock& component)
{
    // Less one for the zero that ends the literal, which the component does not contain.
    const auto markerLength = sizeof (vst3Marker) - 1, sizeLength = sizeof (juce::uint64);
    const auto* end = static_cast<const char*> (component.getData()) + component.getSize();

    // Room for the marker and two numbers of eight bytes is the least that a trailer takes, and
    // the check keeps the reads below inside the block.
    if (component.getSize() < markerLength + 2 * sizeLength || std::string (end - markerLength, end) != vst3Marker)
        return nullptr;

    // The trailer is read from its end: the marker comes last and the size of the private data
    // just before it. Another eight bytes belong to it as well, so with 20 bytes of private data
    // the trailer takes 36 bytes plus the marker.
    const auto privateSize = (size_t) juce::ByteOrder::littleEndianInt64 (end - markerLength - sizeLength);
    const auto size = component.getSize() - markerLength - 2 * sizeLength - privateSize;
    return juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) size);
}

/** A trailer that the VST3 would once have taken the host down with, after a state of Halvane's own. */
struct Hostile
{
    // Also becomes part of the test's name and of its session folder, so it has to be unique and
    // made of letters and digits.
    const char* name;
    std::string privateData;
    // Handed to withVst3Trailer beside the data. Only the case without private data sets it.
    std::optional<juce::uint64> declaredSize = {};
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo (const Hostile& hostile, std::ostream* stream) { *stream << hostile.name; }

class Ardour : public testing::TestWithParam<Hostile>
{
protected:
    /** One session for all, which each test copies. */
    static void SetUpTestSuite()
    {
        // Scanning comes first, so a plug-in that the host cannot load fails here with the
        // scanner's output rather than later in a script.
        const auto scan = run ({ "LD_LIBRARY_PATH=/usr/lib/ardour7", "/usr/lib/ardour7/ardour-vst3-scanner", "-f",
                                 shipped ("linux/Halvane.vst3").getFullPathName() });
        ASSERT_THAT (scan.output, HasSubstr ("Found Plugin: Halvane"));

        const auto created = runLua (createSession, original());
        ASSERT_EQ (created.status, 0) << created.output;
        ASSERT_THAT (created.output, HasSubstr ("saved"));
    }

    static juce::File original() { return scratch ("session"); }
};

TEST_P (Ardour, ReopensASessionWhoseVst3StateIsHostileInItsTrailer)
{
    // The test rewrites the session file, so each case works on a folder of its own and the
    // original stays fit to copy.
    const auto session = scratch (juce::String ("session-") + GetParam().name);
    ASSERT_TRUE (original().copyDirectoryTo (session));

    auto preset = echoPreset();
    // This connection is a mark to look for at the end: if it is still there, Halvane has loaded
    // its own state in spite of the trailer. Its last argument, 0.5, is what comes back as Gain3.
    connect (*preset, Param::time1, 0.25, 0.5);
    const auto halvaneState = toHostState (*preset);

    SessionState state (session.getChildFile ("echo.ardour"));
    state.component() = withVst3Trailer (halvaneState.getData(), halvaneState.getSize(), GetParam().privateData,
                                         GetParam().declaredSize);
    state.save();

    const auto reopened = runLua (openSession, session);
    EXPECT_EQ (reopened.status, 0) << reopened.output;
    EXPECT_THAT (reopened.output, HasSubstr ("plug-in: Halvane"));
    // Fatal, because without the second save the file would still hold the state written above,
    // and the checks below would only read the test's own words back.
    ASSERT_THAT (reopened.output, HasSubstr ("alive"));

    // The host has saved the session again, with the state that Halvane then had.
    const auto kept = processorStateIn (SessionState (session.getChildFile ("echo.ardour")).component());
    ASSERT_NE (kept, nullptr);
    const auto* connection = kept->getChildByName ("ModMatrix")->getChildByName ("Connection");
    ASSERT_NE (connection, nullptr);
    EXPECT_EQ (connection->getIntAttribute ("Destination"), (int) Param::time1);
    EXPECT_DOUBLE_EQ (connection->getDoubleAttribute ("Gain3"), 0.5);
}

// The empty prefix leaves the suite's name as plain Ardour, and the function at the end names the
// cases by their words instead of their numbers.
INSTANTIATE_TEST_SUITE_P (, Ardour,
                          testing::Values (Hostile { "OfTheLargestSize", {}, 0x7fffffff },
                                           Hostile { "NestedDeep", deeplyNestedPrivateData() },
                                           Hostile { "WithAHugeList", privateDataWithAHugeList() }),
                          [] (const auto& hostile) { return std::string (hostile.param.name); });
} // namespace
