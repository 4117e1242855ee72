#pragma once

#include "clap/AbiExtensions.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace clap
{
/** Shows a processor's buses as ports, each with its index for an id, and offers the mono and stereo layouts of the
    main buses that the processor accepts. The other buses keep their layouts. */
class Ports
{
public:
    explicit Ports (juce::AudioProcessor&);

    uint32_t count (bool isInput) const;
    bool getInfo (uint32_t index, bool isInput, abi::PortInfo*) const;

    uint32_t countConfigs() const { return (uint32_t) configs.size(); }
    bool getConfig (uint32_t index, abi::PortConfig*) const;
    bool selectConfig (abi::Id);

private:
    struct Config
    {
        abi::Id id;
        const char* name;
        int numInputs, numOutputs;
    };

    juce::AudioProcessor::BusesLayout layoutOf (const Config&) const;

    juce::AudioProcessor& processor;
    std::vector<Config> configs;
};
} // namespace clap
