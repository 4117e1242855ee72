#pragma once

#include "parameters/ParameterIds.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>

/** A file below build/dist, as "linux/Halvane.so". */
juce::File shipped (const juce::String& path);

/** A file of the repository, as "scripts/run". */
juce::File inRepository (const juce::String& path);

/** A file in the temporary home folder. */
juce::File scratch (const juce::String& name);

/** How a program ended. */
struct Outcome
{
    int status;
    std::string output; // both streams
};

/** Runs a program to its end. The command may begin with settings for the environment, as env takes them. */
Outcome run (const juce::StringArray& command);

/** A preset that gives one wet echo of the Stereo Delay after echoSeconds, with some further values in their own
    units. */
std::unique_ptr<juce::XmlElement> echoPreset (const std::map<Param, double>& changes = {});

constexpr double echoSeconds = 0.25;

/** Adds a connection from LFO 1 and the envelope follower. */
void connect (juce::XmlElement& preset, Param destination, double lfoGain, double envelopeGain);

juce::AudioBuffer<float> silence (int channels, int length);

/** The VST3 ends the processor's state with a trailer of its own: a zero of 64 bits, its private data (the bypass),
    the data's size in 64 bits and this marker. */
constexpr char vst3Marker[] = "JUCEPrivateData";

/** A processor's state with a VST3 trailer around the given private data, whose size it gives as declaredSize, or as
    the data's own size. */
juce::MemoryBlock withVst3Trailer (const void* processorState, size_t size, const std::string& privateData,
                                   std::optional<juce::uint64> declaredSize = {});

/** Private data behind which JUCE's own reader of it, unmended, takes its host down: a tree nested 400,000 levels
    deep overflows the stack, and a list that declares 2^31 - 1 items allocates until memory runs out. */
std::string deeplyNestedPrivateData();
std::string privateDataWithAHugeList();

/** The position of a channel's loudest sample. */
int peakPosition (const juce::AudioBuffer<float>&, int channel);
