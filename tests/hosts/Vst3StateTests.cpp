/*
 * Checks what the shipped VST3 restores from a state that ends in a trailer with the bypass: a
 * sound trailer, one with a false size, one with odd private data, and a sound state handed over
 * by an odd stream. The fixture saves one reference state, and the suites derived from it change a
 * copy of that state or the way it is delivered. Except for the stream test, they go through load,
 * which first moves the plug-in to another state, so that a load that does nothing cannot pass.
 */
#include "core/PluginProcessor.h"
#include "hosting/HostedPlugin.h"
#include "hosts/HostFixtures.h"
#include "hosts/RawHosts.h"

#include <pluginterfaces/base/ibstream.h>

#include <gtest/gtest.h>

namespace
{
// The marker goes into the trailer without its terminating zero, hence the - 1. The trailer is an
// eight-byte zero, the private data, the size of that data in eight bytes, and the marker.
constexpr size_t markerLength = sizeof (vst3Marker) - 1, sizeLength = 8;

/** The shipped VST3 with every parameter away from its default, and the state that it saves so. */
class Vst3State : public testing::Test
{
protected:
    Vst3State()
    {
        HalvaneAudioProcessor source (scratch ("presets"));

        // Ids from 0 up spread over 0.1 to 0.9, so neighbours differ: id 8 gives 0.9, id 9 starts
        // again at 0.1 and id 10 gives 0.2.
        for (const auto id : allParameters)
            source.parameter (id).setValueNotifyingHost ((float) ((int) id % 9 + 1) / 10.0f);

        juce::MemoryBlock state;
        source.getStateInformation (state);
        plugin.setState (state);
        plugin.prepare (48000);
        // Comes after prepare, because setBypass processes a block. The state saved next therefore
        // has a trailer that says bypassed.
        setBypass (true);
        saved = plugin.getState();
        // Read back from the plug-in and not from source, so that later comparisons can ask for
        // exact equality.
        expected = values();
    }

    /** Those of all parameters but the bypass, which only the trailer holds. */
    std::vector<float> values() const
    {
        std::vector<float> all;

        for (const auto* parameter : plugin->getParameters())
            if (parameter != plugin->getBypassParameter())
                all.push_back (parameter->getValue());

        return all;
    }

    bool isBypassed() const { return plugin->getBypassParameter()->getValue() >= 0.5f; }

    /** The host's change reaches the plug-in with the next block. */
    void setBypass (bool bypassed)
    {
        plugin->getBypassParameter()->setValue (bypassed);
        auto audio = silence (4, HostedPlugin::blockSize);
        plugin.process (audio);
    }

    /** Loads another state first, so that the load under test has something to restore. */
    void load (const juce::MemoryBlock& state, bool bypassedBefore = false)
    {
        plugin.setState (toHostState (*echoPreset()));
        setBypass (bypassedBefore);
        // Guards the test itself: if the other state had the same values, a load without effect
        // would go unnoticed. A failure leaves only this function, and the caller's checks still
        // run.
        ASSERT_NE (values(), expected);
        plugin.setState (state);
    }

    HostedPlugin plugin { shipped ("linux/Halvane.vst3") };
    juce::MemoryBlock saved;
    std::vector<float> expected;
};

TEST_F (Vst3State, ASoundTrailerRestoresEveryParameterAndTheBypass)
{
    ASSERT_GT (saved.getSize(), markerLength + 2 * sizeLength);
    ASSERT_EQ (std::string (saved.end() - markerLength, saved.end()), vst3Marker);

    load (saved);
    EXPECT_EQ (values(), expected);
    EXPECT_TRUE (isBypassed());
}

/** A trailer's size, as a number or as one past the largest size that fits in the block. */
struct Damage
{
    const char* name;
    juce::uint64 size;
    bool beyondTheLargest = false;
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes of
// the struct.
void PrintTo (const Damage& damage, std::ostream* stream) { *stream << damage.name; }

class DamagedVst3State : public Vst3State, public testing::WithParamInterface<Damage>
{
};

TEST_P (DamagedVst3State, LoadsAsIfThereWereNoTrailer)
{
    auto damaged = saved;
    // With this size the zero starts at byte 0 and the private data at byte 8. One more puts the
    // data at byte 7 and the zero at -1, and nine more put the data itself at -1.
    const auto largest = damaged.getSize() - markerLength - 2 * sizeLength;
    // The size is stored in little-endian order whatever the machine. The test's -1 is the largest
    // unsigned value, so adding a length to it wraps round: -1 + 8 gives 7.
    const auto size = juce::ByteOrder::swapIfBigEndian (GetParam().size + (GetParam().beyondTheLargest ? largest : 0));
    // Only the size changes. The marker still matches and the private data still says bypassed, so
    // the size alone has to make the plug-in ignore the trailer.
    damaged.copyFrom (&size, (int) (damaged.getSize() - markerLength - sizeLength), sizeLength);

    load (damaged);
    EXPECT_EQ (values(), expected);
    EXPECT_FALSE (isBypassed());
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P (, DamagedVst3State,
                          testing::Values (Damage { "Of256", 0x100 }, Damage { "Of64Ki", 0x10000 },
                                           Damage { "OfTheLargestInt", 0x7fffffff },
                                           Damage { "OfMinusOne", ~juce::uint64() },
                                           Damage { "OneMoreThanFits", 1, true },
                                           Damage { "ThatReachesBeforeTheBlock", 9, true }),
                          [] (const auto& damage) { return std::string (damage.param.name); });

//==============================================================================
/** Private data for a sound trailer, and whether it bypasses. */
struct PrivateData
{
    const char* name;
    // A std::string, because the data contain zero bytes at which a C string would end.
    std::string bytes;
    bool bypasses = false;
};

void PrintTo (const PrivateData& data, std::ostream* stream) { *stream << data.name; }

using namespace std::string_literals;

/** As JUCE's VST3 client writes it: a tree whose top node holds the bypass. */
std::string written (bool bypass, bool withMore = false)
{
    juce::ValueTree tree (vst3Marker);
    tree.setProperty ("Bypass", bypass, nullptr);

    if (withMore) // what a later version might add
    {
        tree.setProperty ("Later", juce::Array<juce::var> { 1, "two" }, nullptr);
        // The child holds the opposite bypass, so a reader that took the property from any node
        // but the top one would be caught.
        tree.appendChild (juce::ValueTree ("Child").setProperty ("Bypass", ! bypass, nullptr), nullptr);
    }

    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    return { static_cast<const char*> (stream.getData()), stream.getDataSize() };
}

class Vst3PrivateData : public Vst3State, public testing::WithParamInterface<PrivateData>
{
protected:
    /** The saved state with other private data, behind a sound zero, size and marker. */
    juce::MemoryBlock withPrivateData (const std::string& data) const
    {
        const auto savedSize = juce::ByteOrder::littleEndianInt64 (saved.end() - markerLength - sizeLength);
        // Cuts the whole old trailer off, not just its data. If the private data take 40 bytes, 40
        // + 16 bytes and the marker's length come off the end, and the new trailer follows what is
        // left.
        return withVst3Trailer (saved.getData(), saved.getSize() - markerLength - 2 * sizeLength - (size_t) savedSize,
                                data);
    }
};

TEST_P (Vst3PrivateData, RestoresEveryParameterAndTakesTheBypassOnlyFromWhatFits)
{
    // The bypass starts as the opposite of what is expected, so it has to change in every case.
    // Data that cannot be read must switch it off, not leave it on.
    load (withPrivateData (GetParam().bytes), ! GetParam().bypasses);
    EXPECT_EQ (values(), expected);
    EXPECT_EQ (isBypassed(), GetParam().bypasses);
}

// The s suffix keeps the bytes behind an embedded zero. One literal is split before "Bypass"
// because B is a hex digit and would otherwise be read as part of \x7f. JUCE writes a count as a
// length byte, whose top bit means negative, and then that many bytes, so \x81\1 is -1.
INSTANTIATE_TEST_SUITE_P (
    , Vst3PrivateData,
    testing::Values (PrivateData { "AsJuceWritesItBypassed", written (true), true },
                     PrivateData { "AsJuceWritesItNotBypassed", written (false) },
                     PrivateData { "WithMoreThanJuceWritesNow", written (true, true), true },
                     PrivateData { "NestedFourHundredThousandDeep", deeplyNestedPrivateData() },
                     PrivateData { "WithAListOfTheLargestCount", privateDataWithAHugeList() },
                     PrivateData { "WithTheLargestCountOfProperties", "JUCEPrivateData\0\4\xff\xff\xff\x7f"
                                                                      "Bypass\0\1\1\2"s },
                     PrivateData { "WithANegativeCountOfProperties", "JUCEPrivateData\0\x81\1Bypass\0\1\1\2"s },
                     PrivateData { "WithANameThatRunsPastTheEnd", "JUCEPrivateData\0\2\2\0Bypass\0\1\1\2Later"s },
                     PrivateData { "WithAValueThatRunsPastTheEnd",
                                   "JUCEPrivateData\0\1\2Bypass\0\4\xff\xff\xff\x7f\5ab"s },
                     PrivateData { "WithACountOfFiveBytes", "JUCEPrivateData\0\5\1\0\0\0\0Bypass\0\1\1\2"s },
                     PrivateData { "OfNoBytesThatMakeATree", "\0\0\0"s }),
    [] (const auto& data) { return std::string (data.param.name); });

//==============================================================================
/** How a host's stream hands over the saved state. */
struct Stream
{
    const char* name;
    // ofKnownSize decides whether the stream offers ISizeableStream at all, endless whether zeros
    // follow the state, and loads is the outcome that the test expects.
    bool ofKnownSize, endless, loads;
    juce::int64 claimedSize = 0;  // for one of a known size, in place of the state's
    bool overstatesReads = false; // each read says that it gave a megabyte more than it did
    juce::int64 piece = 0;        // the most that one read gives, where it is less than asked for
};

void PrintTo (const Stream& stream, std::ostream* out) { *out << stream.name; }

/** A host's stream: the bytes given, and then, for one that never ends, 4 KB of zeros on every read. */
class HostStream final : public Steinberg::IBStream, public Steinberg::ISizeableStream
{
public:
    HostStream (const juce::MemoryBlock& state, const Stream& how) : bytes (state), kind (how) {}

    // Counts the bytes really delivered over all reads, not the overstated numbers, so that the
    // test can check how much was taken.
    juce::int64 given = 0;

private:
    using tresult = Steinberg::tresult;

    tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** found) override
    {
        const auto is = [&] (const Steinberg::FUID& wanted) { return std::memcmp (iid, wanted.toTUID(), 16) == 0; };

        // Both bases derive from FUnknown, so the cast has to name one of them, and each interface
        // has to be returned through its own base pointer.
        if (is (Steinberg::FUnknown::iid) || is (Steinberg::IBStream::iid))
            *found = static_cast<Steinberg::IBStream*> (this);
        else if (kind.ofKnownSize && is (Steinberg::ISizeableStream::iid))
            *found = static_cast<Steinberg::ISizeableStream*> (this);
        else
            return (*found = nullptr, Steinberg::kNoInterface);

        addRef();
        return Steinberg::kResultOk;
    }

    // It lives on the test's stack.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
    {
        // On an endless stream the position runs past the end of the bytes, so the difference is
        // kept from going below 0.
        const auto left = std::max<juce::int64> (0, (juce::int64) bytes.getSize() - position);
        const auto asked = kind.piece > 0 ? std::min<juce::int64> (numBytes, kind.piece) : numBytes;
        // A read that reaches the end of the state gives only what is left, and zeros start with
        // the next one. With 100 bytes left and 4096 asked for, an endless stream gives 100 and
        // then 4096 zeros.
        const auto count = std::min<juce::int64> (asked, kind.endless && left == 0 ? 4096 : left);
        std::memset (buffer, 0, (size_t) count);

        if (left > 0)
            bytes.copyTo (buffer, (int) position, (size_t) count);

        position += count;
        given += count;

        // Only the reported number is raised. The buffer is never filled beyond what was asked
        // for.
        if (numBytesRead != nullptr)
            *numBytesRead = (Steinberg::int32) count + (kind.overstatesReads ? 1 << 20 : 0);

        // Success even at the end, where only a count of 0 tells the reader that nothing is left.
        return Steinberg::kResultOk;
    }

    tresult PLUGIN_API write (void*, Steinberg::int32, Steinberg::int32*) override { return Steinberg::kResultFalse; }

    tresult PLUGIN_API seek (Steinberg::int64 to, Steinberg::int32 mode, Steinberg::int64* result) override
    {
        // Rewinding to the start is the one move supported; any other leaves the position as it
        // was.
        if (mode != kIBSeekSet || to != 0)
            return Steinberg::kResultFalse;

        position = 0;

        if (result != nullptr)
            *result = 0;

        return Steinberg::kResultTrue;
    }

    tresult PLUGIN_API tell (Steinberg::int64* at) override { return (*at = position, Steinberg::kResultOk); }

    tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override
    {
        size = kind.claimedSize > 0 ? kind.claimedSize : (Steinberg::int64) bytes.getSize();
        return Steinberg::kResultOk;
    }

    tresult PLUGIN_API setStreamSize (Steinberg::int64) override { return Steinberg::kResultFalse; }

    // A reference, so the state must outlive the stream.
    const juce::MemoryBlock& bytes;
    const Stream kind;
    juce::int64 position = 0;
};

class Vst3StateStream : public Vst3State, public testing::WithParamInterface<Stream>
{
};

TEST_P (Vst3StateStream, LoadsASoundStreamAndRefusesAnotherKeepingTheCurrentState)
{
    constexpr juce::int64 bound = 4 << 20; // far above the largest state, 17 KB

    // The current state must differ from the saved one, or a refused load would look the same as
    // one that worked.
    plugin.setState (toHostState (*echoPreset()));
    const auto before = plugin.getState();
    ASSERT_NE (before, saved);

    HostStream stream (saved, GetParam());
    const auto result = componentOf (plugin).setState (&stream);

    EXPECT_EQ (result, GetParam().loads ? Steinberg::kResultTrue : Steinberg::kResultFalse);
    EXPECT_EQ (plugin.getState(), GetParam().loads ? saved : before);
    // Allows for one more read of 4096 zeros that starts just below the bound.
    EXPECT_LE (stream.given, bound + 4096) << "read without a bound";
}

// The endless streams are to be refused although they begin with the whole sound state, and so are
// those that overstate their reads. Short reads are no fault: pieces of 1000 bytes must still add
// up to the full state.
INSTANTIATE_TEST_SUITE_P (
    , Vst3StateStream,
    testing::Values (Stream { "OfItsSize", true, false, true }, Stream { "OfNoKnownSize", false, false, true },
                     Stream { "OfNoKnownSizeThatNeverEnds", false, true, false },
                     Stream { "ThatClaims64MBAndNeverEnds", true, true, false, 64 << 20 },
                     Stream { "OfNoKnownSizeThatOverstatesItsReads", false, false, false, 0, true },
                     Stream { "OfItsSizeInPieces", true, false, true, 0, false, 1000 },
                     Stream { "OfItsSizeThatOverstatesItsReads", true, false, false, 0, true }),
    [] (const auto& stream) { return std::string (stream.param.name); });
} // namespace
