#include "preview/Render.h"

#include <juce_audio_formats/juce_audio_formats.h>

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

/** The frames that a WAV file holds in full. The readers take a WAV's length from its header, which promises more when
    the file was cut short; a map of the file's data reaches only as far as the file. */
juce::int64 framesHeld (const juce::File& file)
{
    const std::unique_ptr<juce::MemoryMappedAudioFormatReader> map (
        juce::WavAudioFormat().createMemoryMappedReader (file));
    return map != nullptr && map->mapEntireFile() ? map->getMappedSection().getEnd() : 0;
}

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
    const std::unique_ptr<juce::AudioFormatReader> reader (
        juce::WavAudioFormat().createReaderFor (open (file).release(), true));
    require (reader != nullptr, file, "is not a WAV file");
    require (reader->numChannels <= 2, file, "has more than two channels");
    require (8000 <= reader->sampleRate && reader->sampleRate <= 384000, file, "has a rate outside 8 to 384 kHz");

    const auto length = framesHeld (file);
    require (length > 0, file, "holds no audio");
    require (length < 1 << 28, file, "is too long");

    // A file written to a pipe could not go back to give its length, and claims more than it could hold: the most
    // that a header can, or, from sox, 0x7ffff000 bytes.
    const auto bytesPerFrame = (juce::int64) std::max (reader->numChannels * reader->bitsPerSample / 8, 1u);
    const auto promised = reader->lengthInSamples;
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
