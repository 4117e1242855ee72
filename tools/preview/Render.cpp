#include "preview/Render.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace
{
constexpr int longestTailSeconds = 60, fadeSeconds = 2;
constexpr float audibleLevel = 1.0e-4f; // -80 dB

void require (bool condition, const juce::File& file, const char* complaint)
{
    if (! condition)
        throw std::runtime_error ((file.getFullPathName() + " " + complaint).toStdString());
}

std::unique_ptr<juce::FileInputStream> open (const juce::File& file)
{
    auto stream = file.existsAsFile() ? file.createInputStream() : nullptr;
    require (stream != nullptr, file, "cannot be read");
    return stream;
}

/** What a WAV file's header says of its samples, read ahead of JUCE's reader, which takes only whole bytes and names
    nothing that it refuses. */
struct WavHeader
{
    int format = 0; // the format tag, or a standard sub-format's tag where the tag is WAVE_FORMAT_EXTENSIBLE's
    int channels = 0, frameBytes = 0, bits = 0;
    juce::int64 bitsField = -1; // the file position of the bits per sample
    juce::int64 dataStart = -1;
};

namespace Format
{
constexpr int pcm = 1, adpcm = 2, ieeeFloat = 3, aLaw = 6, muLaw = 7, imaAdpcm = 0x11, mpeg = 0x50, mpegLayer3 = 0x55,
              extensible = 0xfffe;

/** An extensible file's sub-format is one of the tags above where its GUID ends in these bytes. */
constexpr juce::uint8 guidTail[] { 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };
} // namespace Format

WavHeader readHeader (juce::InputStream& in)
{
    constexpr auto name = [] (const char* id) { return (int) juce::ByteOrder::littleEndianInt (id); };
    WavHeader header;
    const auto riff = in.readInt();
    in.skipNextBytes (4);

    if ((riff != name ("RIFF") && riff != name ("RF64")) || in.readInt() != name ("WAVE"))
        return header;

    while (! in.isExhausted())
    {
        const auto id = in.readInt();
        const auto size = (juce::uint32) in.readInt();
        const auto start = in.getPosition();

        if (id == name ("data"))
        {
            header.dataStart = start;
            break;
        }

        if (id == name ("fmt ") && size >= 16)
        {
            header.format = (juce::uint16) in.readShort();
            header.channels = (juce::uint16) in.readShort();
            in.skipNextBytes (8); // the rate and the bytes a second
            header.frameBytes = (juce::uint16) in.readShort();
            header.bitsField = in.getPosition();
            header.bits = (juce::uint16) in.readShort();

            if (header.format == Format::extensible && size >= 40)
            {
                in.skipNextBytes (8); // the size of the extension, the valid bits and the channel mask
                const auto tag = in.readInt();
                juce::uint8 rest[sizeof (Format::guidTail)];

                if (in.read (rest, sizeof (rest)) == sizeof (rest) && std::ranges::equal (rest, Format::guidTail))
                    header.format = tag;
            }
        }

        in.setPosition (start + size + (size & 1));
    }

    return header;
}

/** The bits in which each sample is stored, where the header gives fewer bits than that, as for 12 or 20 bits: those
    are the high bits of a sample of the larger size, whose low bits are zero. 0 where the file gives no such size. */
int paddedBits (const WavHeader& header)
{
    if (header.format != Format::pcm || header.bits % 8 == 0 || header.channels == 0
        || header.frameBytes % header.channels != 0)
        return 0;

    const auto container = header.frameBytes / header.channels * 8;
    return header.bits < container && container <= 32 ? container : 0;
}

/** What the file holds that cannot be read, or nothing. */
juce::String unreadable (const WavHeader& header)
{
    const auto bits = juce::String (header.bits) + "-bit ";

    switch (header.format)
    {
        case Format::pcm:
            return header.bits > 32 || (header.bits % 8 != 0 && paddedBits (header) == 0) ? bits + "PCM" : "";
        case Format::ieeeFloat: return header.bits != 32 ? bits + "floating-point samples" : "";
        case Format::aLaw: return "A-law samples";
        case Format::muLaw: return "mu-law samples";
        case Format::adpcm:
        case Format::imaAdpcm: return "ADPCM samples";
        case Format::mpeg:
        case Format::mpegLayer3: return "MPEG audio";
        case 0:
        case Format::extensible: return {}; // no format chunk, or a sub-format that JUCE's reader knows or refuses
        default: return "samples in format 0x" + juce::String::toHexString (header.format).paddedLeft ('0', 4);
    }
}

/** A file read with another value in place of its two bytes at one position. */
class RelabelledStream final : public juce::InputStream
{
public:
    RelabelledStream (std::unique_ptr<juce::InputStream> sourceToUse, juce::int64 positionToChange, int valueToGive)
        : source (std::move (sourceToUse)), position (positionToChange), value ((juce::uint16) valueToGive)
    {
    }

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 newPosition) override { return source->setPosition (newPosition); }

    int read (void* destination, int bytes) override
    {
        const auto start = source->getPosition();
        const auto got = source->read (destination, bytes);

        for (const auto i : { 0, 1 })
            if (const auto at = position + i - start; 0 <= at && at < got)
                static_cast<juce::uint8*> (destination)[at] = (juce::uint8) (value >> (8 * i));

        return got;
    }

private:
    std::unique_ptr<juce::InputStream> source;
    juce::int64 position;
    juce::uint16 value;
};

juce::String inSeconds (juce::int64 frames, double sampleRate)
{
    return juce::String ((double) frames / sampleRate, 2) + " s";
}

int audibleLength (const juce::AudioBuffer<float>& audio)
{
    auto length = audio.getNumSamples();

    while (length > 0 && audio.getMagnitude (length - 1, 1) < audibleLevel)
        --length;

    return length;
}

/** In 24 bits, or in floating point where those would clip. */
juce::MemoryBlock encodeWav (const Clip& clip)
{
    const auto length = clip.audio.getNumSamples();
    const auto bits = clip.audio.getMagnitude (0, length) > 1 ? 32 : 24;

    juce::MemoryBlock bytes;
    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        new juce::MemoryOutputStream (bytes, false), clip.sampleRate, 2, bits, {}, 0));
    writer->writeFromAudioSampleBuffer (clip.audio, 0, length);
    writer.reset(); // completes the header
    return bytes;
}
} // namespace

Clip readWav (const juce::File& file, const std::function<void (const std::string&)>& warn)
{
    std::unique_ptr<juce::InputStream> stream = open (file);
    const auto header = readHeader (*stream);
    const auto complaint = unreadable (header);
    require (complaint.isEmpty(), file, ("holds " + complaint + ", which cannot be read").toRawUTF8());

    stream->setPosition (0);
    if (const auto bits = paddedBits (header); bits != 0)
        stream = std::make_unique<RelabelledStream> (std::move (stream), header.bitsField, bits);

    const std::unique_ptr<juce::AudioFormatReader> reader (
        juce::WavAudioFormat().createReaderFor (stream.release(), true));
    require (reader != nullptr, file, "is not a WAV file");
    require (reader->numChannels <= 2, file, "has more than two channels");
    require (8000 <= reader->sampleRate && reader->sampleRate <= 384000, file, "has a rate outside 8 to 384 kHz");

    // The reader takes the length from the header, which promises more when the file was cut short.
    const auto bytesPerFrame = (juce::int64) (reader->numChannels * reader->bitsPerSample / 8);
    const auto promised = reader->lengthInSamples;
    const auto framesThere = header.dataStart < 0 ? 0 : (file.getSize() - header.dataStart) / bytesPerFrame;
    const auto length = std::min (promised, framesThere);
    require (length > 0, file, "holds no audio");
    require (length < 1 << 28, file, "is too long");

    // A file written to a pipe could not go back to give its length, and claims more than it could hold: the most
    // that a header can, or, from sox, 0x7ffff000 bytes.
    const auto unknown = [&] (juce::int64 dataSize) { return promised == dataSize / bytesPerFrame; };

    if (length < promised && ! unknown (0xffffffff) && ! unknown (0x7ffff000))
        warn ((file.getFullPathName() + " holds " + inSeconds (length, reader->sampleRate) + " of the "
               + inSeconds (promised, reader->sampleRate) + " that its header promises (" + juce::String (length)
               + " of " + juce::String (promised) + " samples); only those are rendered")
                  .toStdString());

    Clip clip { { 2, (int) length }, reader->sampleRate };
    require (reader->read (&clip.audio, 0, (int) length, 0, true, true), file, "cannot be read");
    return clip;
}

void writeWav (const Clip& clip, const juce::File& file)
{
    const std::filesystem::path path (file.getFullPathName().toStdString());
    require (! file.exists() || is_regular_file (path), file, "is not an ordinary file");

    const auto bytes = encodeWav (clip);
    const juce::TemporaryFile draft (file);
    require (draft.getFile().appendData (bytes.getData(), bytes.getSize())
                 && draft.getFile().getSize() == (juce::int64) bytes.getSize()
                 && draft.overwriteTargetFileWithTemporary(),
             file, "cannot be written");
}

juce::MemoryBlock readPreset (const juce::File& file)
{
    const auto preset = juce::parseXML (open (file)->readEntireStreamAsString());
    require (preset != nullptr && preset->getTagName().equalsIgnoreCase ("Halvane"), file, "is not a Halvane preset");
    return toHostState (*preset);
}

Clip renderWithTail (HostedPlugin& plugin, Clip clip)
{
    const auto second = juce::roundToInt (clip.sampleRate);
    const auto dryLength = clip.audio.getNumSamples();
    const auto longest = dryLength + longestTailSeconds * second;

    clip.audio.setSize (plugin->getTotalNumInputChannels(), longest, true, true);
    plugin.prepare (clip.sampleRate);
    plugin.countIn();
    plugin.process (clip.audio);

    clip.audio.setSize (2, longest, true, false, true);
    clip.audio.applyGainRamp (longest - fadeSeconds * second, fadeSeconds * second, 1, 0);
    clip.audio.setSize (2, std::max (dryLength, audibleLength (clip.audio)), true, false, true);
    return clip;
}
