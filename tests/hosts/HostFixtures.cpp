/*
 * Builds what the host tests share: paths, presets, audio buffers, forged plug-in states and a way
 * to run programs. Presets are made in two steps: echoPreset lays out the XML with an empty
 * ModMatrix, and connect then adds connections to it. The state helpers work on raw bytes, zeros
 * included, so they pass sizes along and do not rely on terminated strings.
 */
#include "hosts/HostFixtures.h"

#include "parameters/ValueRanges.h"

#include <sys/wait.h>

juce::File shipped (const juce::String& path) { return inRepository ("build/dist").getChildFile (path); }

juce::File inRepository (const juce::String& path)
{
    return juce::File (juce::String::fromUTF8 (HALVANE_SOURCE_DIR)).getChildFile (path);
}

juce::File scratch (const juce::String& name)
{
    // Only names the place: nothing is created here, and the file need not exist.
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
}

Outcome run (const juce::StringArray& command)
{
    // A single quote inside a word closes the quoting, adds an escaped quote and opens it again,
    // so it's becomes 'it'\''s'. As env reads the words, a quoted NAME=value at the front still
    // counts as a setting, which the shell itself would take for a program's name.
    const auto quoted = [] (const juce::String& word) { return " '" + word.replace ("'", "'\\''") + "'"; };
    const juce::TemporaryFile log;
    juce::String line ("timeout 240 env");

    for (const auto& word : command)
        line += quoted (word);

    // Through a file and not a pipe, which Wine's background programs would hold open.
    const auto status = std::system ((line + " >" + quoted (log.getFile().getFullPathName()) + " 2>&1").toRawUTF8());
    // A command that runs longer than 240 seconds is ended by timeout, which then reports 124. The
    // status is -1 if the shell did not exit normally or could not be started.
    return { WIFEXITED (status) ? WEXITSTATUS (status) : -1, log.getFile().loadFileAsString().toStdString() };
}

std::unique_ptr<juce::XmlElement> echoPreset (const std::map<Param, double>& changes)
{
    const auto time = (echoSeconds - FreeTimeRange.start) / (FreeTimeRange.end - FreeTimeRange.start);
    auto values = changes;
    // Inserting into a map leaves the keys that it already has, so the caller's changes win over
    // these defaults: { sync1, 1 } stays 1.
    values.insert ({ { Param::algorithm, (double) Algorithm::stereo },
                     { Param::sync1, 0 },
                     { Param::sync2, 0 },
                     { Param::time1, time },
                     { Param::time2, time },
                     { Param::regen, 0 },
                     { Param::mix, 100 } });

    auto preset = std::make_unique<juce::XmlElement> ("Halvane");
    auto& parameters = *preset->createNewChildElement ("Parameters");
    preset->createNewChildElement ("ModMatrix");

    for (const auto& [id, value] : values)
    {
        auto& parameter = *parameters.createNewChildElement ("PARAM");
        parameter.setAttribute ("id", toParameterID (id));
        parameter.setAttribute ("value", value);
    }

    return preset;
}

void connect (juce::XmlElement& preset, Param destination, double lfoGain, double envelopeGain)
{
    // The preset needs its ModMatrix child already, as echoPreset gives it.
    auto& connection = *preset.getChildByName ("ModMatrix")->createNewChildElement ("Connection");
    connection.setAttribute ("Destination", (int) destination);
    connection.setAttribute ("Gain1", lfoGain);
    connection.setAttribute ("Gain2", 0.0);
    connection.setAttribute ("Gain3", envelopeGain);
}

juce::AudioBuffer<float> silence (int channels, int length)
{
    juce::AudioBuffer<float> audio (channels, length);
    audio.clear();
    return audio;
}

int peakPosition (const juce::AudioBuffer<float>& audio, int channel)
{
    const auto* samples = audio.getReadPointer (channel);
    // Compares magnitudes, so a negative peak counts too. Of equal peaks the first wins, and
    // silence gives 0.
    const auto quieter = [] (float a, float b) { return std::abs (a) < std::abs (b); };
    return (int) (std::max_element (samples, samples + audio.getNumSamples(), quieter) - samples);
}

juce::MemoryBlock withVst3Trailer (const void* processorState, size_t size, const std::string& privateData,
                                   std::optional<juce::uint64> declaredSize)
{
    juce::MemoryOutputStream state;
    state.write (processorState, size);
    state.writeInt64 (0);
    state.write (privateData.data(), privateData.size());
    state.writeInt64 ((juce::int64) declaredSize.value_or (privateData.size()));
    // Written without a terminating zero, so the state ends with the marker's 15 characters. Five
    // bytes of private data make a trailer of 8 + 5 + 8 + 15 = 36 bytes.
    state << vst3Marker;
    return state.getMemoryBlock();
}

std::string deeplyNestedPrivateData()
{
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at which a plain C string would end. At 5 bytes a level,
    // the whole comes to 2,000,000 bytes.
    const auto level = "a\0\0\1\1"s; // a node of type "a" with no properties and one child
    std::string all;

    for (int i = 0; i < 400'000; ++i)
        all += level;

    return all;
}

std::string privateDataWithAHugeList()
{
    using namespace std::string_literals;
    return "JUCEPrivateData\0\1\1Bypass\0\1\1\7\4\xff\xff\xff\x7f"s;
}
