/*
 * Runs the preview program and the script that starts it, then checks the exit status, the printed
 * lines and the WAV files left behind. The fixture makes a folder with one input file, its helpers
 * write further inputs there, start launches the program in that folder, and read loads the result
 * for measuring. Where sound is checked against an input file, a click at a fixed frame serves as
 * the marker, and the output has to peak one echo later. Refusals go through expectRefusal, which
 * wants one line of complaint and no output file.
 */
#include "hosts/HostFixtures.h"

#include <gmock/gmock.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
using testing::HasSubstr;

constexpr int second = 44100;
constexpr juce::uint32 unknownSize = 0xffffffff; // what a WAV written to a pipe gives as its sizes

/** How a WAV written byte by byte stores its samples. Integers are held in the high bits of their container. */
struct Encoding
{
    // Goes into the header as it stands. The audio bytes are laid out the same way whatever it
    // says, so a refused format needs no real encoded sound.
    juce::uint16 format = 1; // integers
    // Frame sizes come from containerBits, while bits is only written into the header. With 12 and
    // 16, a mono frame takes 2 bytes and the lowest 4 bits are padding.
    int bits = 16, containerBits = 16, channels = 1;
    bool extensible = false; // WAVE_FORMAT_EXTENSIBLE, whose sub-format is the format
};

/** The program that scripts/run starts, at work in a folder with a short click in "in.wav". */
class Preview : public testing::Test
{
protected:
    // The folder is a member, so it is initialised before this body runs, but it has to exist on
    // disk before the click can be written.
    Preview()
    {
        folder.createDirectory();
        writeClick ("in.wav", 1);
    }

    // GoogleTest makes a new fixture for each test, so deleting the folder here keeps one test's
    // output from being found by the next.
    ~Preview() override { folder.deleteRecursively(); }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    void writeClick (const juce::String& name, int channels) const
    {
        // A fifth of a second is 8820 frames, which puts the click at frame 4410 halfway along.
        auto audio = silence (channels, second / 5);
        // Only the first channel gets the click; any others stay silent.
        audio.setSample (0, clickPosition, 0.5f);
        // The writer takes over the released stream and completes the WAV header when it is
        // destroyed, so the file is whole only once this method has returned.
        const std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            file (name).createOutputStream().release(), second, (unsigned) channels, 16, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }

    /** A WAV written byte by byte, whose header gives dataSize bytes of audio, of which it holds the first held
        frames, with a click of half the full scale among them. */
    void writeRawWav (const juce::String& name, juce::uint32 dataSize, int held, const Encoding& encoding = {}) const
    {
        const auto [format, bits, containerBits, channels, extensible] = encoding;
        // Multiplying before dividing matters for packed samples: 2 channels of 12 bits give 24 /
        // 8 = 3 bytes, where 12 / 8 alone would be cut to 1.
        const auto frameBytes = channels * containerBits / 8;
        const auto formatSize = extensible ? 40 : 16;

        juce::MemoryOutputStream wav;
        wav.write ("RIFF", 4);
        // The RIFF size counts all that follows it: 4 bytes for WAVE, 8 + formatSize for the
        // format chunk, 8 for the head of the data chunk, then dataSize. The unknown size is
        // passed on unchanged, since adding to it would wrap round to a small number.
        wav.writeInt ((int) (dataSize == unknownSize ? unknownSize : (juce::uint32) (20 + formatSize) + dataSize));
        wav.write ("WAVEfmt ", 8);
        wav.writeInt (formatSize);
        wav.writeShort ((short) (extensible ? 0xfffe : format));
        wav.writeShort ((short) channels);
        wav.writeInt (second);
        wav.writeInt (frameBytes * second); // bytes a second
        wav.writeShort ((short) frameBytes);
        // An extensible header gives the container's width here and the valid bits further on. A
        // plain one gives the valid bits alone, so a reader must get the container from the frame
        // size: 12 bits in a mono frame of 2 bytes means containers of 16.
        wav.writeShort ((short) (extensible ? containerBits : bits));

        // After the size field come 2 bytes of valid bits, 4 of channel mask and 16 of sub-format,
        // which makes 22. With the field itself and the 16 bytes before it, that is the 40 in
        // formatSize.
        if (extensible)
        {
            wav.writeShort (22);                  // the size of what follows
            wav.writeShort ((short) bits);        // the valid bits
            wav.writeInt (channels == 1 ? 4 : 3); // the channel mask: centre, or left and right
            wav.writeInt (format);
            // The length is given because the bytes include zeros, which would end a C string
            // early.
            wav.write ("\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 12);
        }

        wav.write ("data", 4);
        wav.writeInt ((int) dataSize);

        // Samples are little-endian, so the last byte of a container is its highest. 0x40 there
        // and zeros below make 0x4000 of 0x8000 in 16 bits, which is half of full scale, and
        // likewise in 24. A file that holds no more than clickPosition frames gets no click.
        for (int i = 0; i < held; ++i)
            for (int byte = 0; byte < frameBytes; ++byte)
                wav.writeByte (i == clickPosition && byte % (containerBits / 8) == containerBits / 8 - 1 ? 0x40 : 0);

        // A failed ASSERT leaves only this method: the test is marked as failed but its caller
        // carries on.
        ASSERT_TRUE (file (name).replaceWithData (wav.getData(), wav.getDataSize()));
    }

    static juce::AudioBuffer<float> read (const juce::File& wav)
    {
        // The reader owns the stream, and the last argument has the stream deleted even if no
        // reader can be made.
        const std::unique_ptr<juce::AudioFormatReader> reader (
            juce::WavAudioFormat().createReaderFor (new juce::FileInputStream (wav), true));

        // ASSERT macros need a function that returns void, so this one throws, and GoogleTest
        // reports the exception as a failure of the test.
        if (reader == nullptr)
            throw std::runtime_error ("no WAV file was written");

        juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio;
    }

    /** Without a display, and with the demo kept in the folder. */
    Outcome start (const juce::StringArray& arguments, const juce::String& program = HALVANE_PREVIEW) const
    {
        // The order is the one that env expects: the folder to work in, then the variables, then
        // the program. Whatever follows the program is handed to it, so the arguments have to be
        // added last. Their relative names resolve against the folder.
        juce::StringArray command { "-C", folder.getFullPathName(), "DISPLAY=:none",
                                    "HALVANE_DEMO_WAV=" + file ("demo.wav").getFullPathName(), program };
        command.addArray (arguments);
        return run (command);
    }

    // The search covers the folder's own files, not its sub-folders, and matches any name
    // containing "out". Inputs of a refused run must therefore avoid those letters.
    void expectRefusal (const Outcome& outcome, const char* complaint) const
    {
        EXPECT_EQ (outcome.status, 1) << outcome.output;
        EXPECT_THAT (outcome.output, HasSubstr (complaint));
        EXPECT_EQ (std::ranges::count (outcome.output, '\n'), 1) << outcome.output;
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*out*"), 0);
    }

    // Frame 4410, a tenth of a second in.
    static constexpr int clickPosition = second / 10;
    const juce::File folder = scratch ("preview");
};

// The preset's name has a space and a letter outside ASCII, so the test also shows that an
// argument arrives unbroken. The input is mono, yet both output channels must carry the echo.
TEST_F (Preview, RendersAFileWithItsTailThroughAPreset)
{
    const auto preset = juce::String::fromUTF8 ("un écho.twpreset");
    echoPreset()->writeTo (file (preset));
    ASSERT_EQ (start ({ "in.wav", "out.wav", preset }).status, 0);

    const auto audio = read (file ("out.wav"));
    ASSERT_EQ (audio.getNumChannels(), 2);
    EXPECT_LT (audio.getNumSamples(), second);

    for (const auto channel : { 0, 1 })
        EXPECT_NEAR (peakPosition (audio, channel), clickPosition + echoSeconds * second, 2);
}

// The stretch measured for echoes starts at 0.6 s and is 0.8 s long, so it ends at 1.4 s, before
// the second note could be mistaken for one.
TEST_F (Preview, WritesTheDemoWithEchoesWhenThereIsNoDisplay)
{
    // If there is no such demo, JUCE gives a zero time, and the comparison at the end still
    // notices a run that creates one.
    const auto usersDemo = inRepository ("build/demo.wav");
    const auto usersDemoTime = usersDemo.getLastModificationTime();

    const auto outcome = start ({});
    EXPECT_EQ (outcome.status, 0);
    EXPECT_THAT (outcome.output, HasSubstr (file ("demo.wav").getFullPathName().toStdString()));

    // The first note has ended after 0.6 s and the second comes at 1.5 s.
    EXPECT_GT (read (file ("demo.wav")).getMagnitude (48000 * 6 / 10, 48000 * 8 / 10), 0.01f);
    EXPECT_EQ (usersDemo.getLastModificationTime(), usersDemoTime) << "the user's own demo was written over";
}

TEST_F (Preview, RefusesBadFilesInOneLineAndWritesNothing)
{
    file ("text.wav").replaceWithText ("not audio");
    file ("other.xml").replaceWithText ("<Other/>");
    writeClick ("surround.wav", 6);
    // The header promises one second of mono 16-bit audio, but no frame follows it.
    writeRawWav ("header.wav", 2 * second, 0);
    // From here on the promised bytes match the frames held, so only the sample format is left to
    // complain about: 44100 frames of 8 bytes are 8 * second.
    writeRawWav ("double.wav", 8 * second, second, { .format = 3, .bits = 64, .containerBits = 64 });
    // The header's first format field only says "extensible" here, so the program has to look into
    // the sub-format to name the samples.
    writeRawWav ("extensible double.wav", 8 * second, second,
                 { .format = 3, .bits = 64, .containerBits = 64, .extensible = true });
    writeRawWav ("a-law.wav", second, second, { .format = 6, .bits = 8, .containerBits = 8 });
    writeRawWav ("mu-law.wav", second, second, { .format = 7, .bits = 8, .containerBits = 8 });
    writeRawWav ("packed.wav", 3 * second, second, { .bits = 12, .containerBits = 12, .channels = 2 });
    writeRawWav ("gsm.wav", second, second, { .format = 0x31, .bits = 0, .containerBits = 8 });

    // Each case spoils one argument of a call that would otherwise work. The folder "nowhere" is
    // not created, and "text.wav" serves both as bad audio and as a bad preset.
    const std::pair<juce::StringArray, const char*> cases[] {
        { { "missing.wav", "out.wav" }, "missing.wav cannot be read" },
        { { "text.wav", "out.wav" }, "text.wav is not a WAV file" },
        { { "surround.wav", "out.wav" }, "more than two channels" },
        { { "header.wav", "out.wav" }, "header.wav holds no audio" },
        { { "double.wav", "out.wav" }, "double.wav holds 64-bit floating-point samples, which cannot be read" },
        { { "extensible double.wav", "out.wav" }, "extensible double.wav holds 64-bit floating-point samples" },
        { { "a-law.wav", "out.wav" }, "a-law.wav holds A-law samples, which cannot be read" },
        { { "mu-law.wav", "out.wav" }, "mu-law.wav holds mu-law samples, which cannot be read" },
        { { "packed.wav", "out.wav" }, "packed.wav holds 12-bit PCM, which cannot be read" },
        { { "gsm.wav", "out.wav" }, "gsm.wav holds samples in format 0x0031, which cannot be read" },
        { { "in.wav", "out.wav", "text.wav" }, "text.wav is not a Halvane preset" },
        { { "in.wav", "out.wav", "other.xml" }, "other.xml is not a Halvane preset" },
        { { "in.wav", "nowhere/out.wav" }, "out.wav cannot be written" },
        { { "in.wav", "." }, "is not an ordinary file" },
        { { "in.wav", "in.wav" }, "would overwrite" },
    };

    for (const auto& [arguments, complaint] : cases)
        expectRefusal (start (arguments), complaint);
}

TEST_F (Preview, RendersWhatAWavHoldsAndSaysWhatItLacks)
{
    echoPreset()->writeTo (file ("echo.twpreset"));
    // In mono 16-bit frames of 2 bytes, 2.6 s are 114660 frames or 229320 bytes, and the 1.2 s
    // held are 52920 frames. The expected warning quotes both frame counts.
    constexpr juce::uint32 promised = second * 26 / 10;
    constexpr int held = second * 12 / 10;

    // A null warning means that the usual single line must stand alone. The sizes of the streamed
    // files are far larger than what they hold, but must not be reported as a broken promise.
    const struct
    {
        const char* name;
        juce::uint32 dataSize;
        int held;
        const char* warning;
    } cases[] {
        { "whole.wav", 2 * promised, (int) promised, nullptr },
        { "cut.wav", 2 * promised, held,
          "cut.wav holds 1.20 s of the 2.60 s that its header promises (52920 of 114660" },
        { "piped.wav", unknownSize, held, nullptr },
        { "streamed.wav", 0x7ffff000, held, nullptr }, // as sox gives it on a pipe
    };

    for (const auto& [name, dataSize, length, warning] : cases)
    {
        SCOPED_TRACE (name);
        writeRawWav (name, dataSize, length);
        const auto outcome = start ({ name, "out.wav", "echo.twpreset" });
        ASSERT_EQ (outcome.status, 0) << outcome.output;

        if (warning != nullptr)
        {
            EXPECT_THAT (outcome.output, HasSubstr (warning));
        }

        EXPECT_EQ (std::ranges::count (outcome.output, '\n'), warning != nullptr ? 2 : 1) << outcome.output;

        // Neither the header nor silence in place of what is missing is taken for audio.
        const auto audio = read (file ("out.wav"));
        // For the cut file this is 52920 frames; a render that trusted the header would give
        // 114660.
        EXPECT_EQ (audio.getNumSamples(), length);
        EXPECT_NEAR (peakPosition (audio, 0), clickPosition + echoSeconds * second, 2);
        // Otherwise a later case that wrote nothing could pass on this one's output.
        file ("out.wav").deleteFile();
    }
}

// The 16-bit click of the fixture is the reference. The raw files hold the same half-scale click
// in other widths, so their renders must match it in length, position and level.
TEST_F (Preview, ReadsIntegersOfTwelveAndTwentyBitsAtTheirLevel)
{
    echoPreset()->writeTo (file ("echo.twpreset"));
    ASSERT_EQ (start ({ "in.wav", "out.wav", "echo.twpreset" }).status, 0);
    const auto sixteenBits = read (file ("out.wav"));

    const std::pair<const char*, Encoding> cases[] {
        { "12 bits.wav", { .bits = 12, .containerBits = 16 } },
        { "20 bits.wav", { .bits = 20, .containerBits = 24, .channels = 2 } },
    };

    for (const auto& [name, encoding] : cases)
    {
        SCOPED_TRACE (name);
        const auto frames = second / 5;
        // The promise equals what is held, so no warning is due: 8820 frames take 17640 bytes in
        // the first case and 52920 in the second.
        writeRawWav (name, (juce::uint32) (frames * encoding.channels * encoding.containerBits / 8), frames, encoding);
        const auto outcome = start ({ name, "out.wav", "echo.twpreset" });
        ASSERT_EQ (outcome.status, 0) << outcome.output;
        EXPECT_EQ (std::ranges::count (outcome.output, '\n'), 1) << outcome.output;

        const auto audio = read (file ("out.wav"));
        // Equal lengths also make the range measured below valid for both buffers.
        ASSERT_EQ (audio.getNumSamples(), sixteenBits.getNumSamples());

        for (const auto channel : { 0, 1 })
        {
            EXPECT_NEAR (peakPosition (audio, channel), clickPosition + echoSeconds * second, 2);
            // A 12-bit sample read as if it lay in the low bits would come out 16 times too loud.
            // The tolerance is about three steps of a 16-bit sample.
            EXPECT_NEAR (audio.getMagnitude (channel, 0, audio.getNumSamples()),
                         sixteenBits.getMagnitude (channel, 0, audio.getNumSamples()), 1.0e-4f);
        }
    }
}

// One argument is too few and four are too many, while the last two calls have an accepted number
// and fail on the files they name. As only one line may be printed, any build output would fail
// the test too.
TEST_F (Preview, ScriptRefusesBadArgumentsBeforeItBuilds)
{
    const auto script = inRepository ("scripts/run").getFullPathName();
    expectRefusal (start (juce::StringArray ("in.wav"), script), "usage");
    expectRefusal (start ({ "in.wav", "out.wav", "in.wav", "more" }, script), "usage");
    expectRefusal (start ({ "missing.wav", "out.wav" }, script), "missing.wav cannot be read");
    expectRefusal (start ({ "in.wav", "out.wav", "missing.twpreset" }, script), "missing.twpreset cannot be read");
}
} // namespace
