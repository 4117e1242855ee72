/*
 * Describes the processor's buses to the host as ports and switches the main buses between mono
 * and stereo. The constructor keeps just the layouts that the processor supports; they are then
 * listed by index but selected by id. Port details are read from the processor at each call, so
 * they follow the layout that is set at the time.
 */
#include "clap/Ports.h"

namespace clap
{
namespace
{
const char* portType (int numChannels) { return numChannels == 1 ? "mono" : numChannels == 2 ? "stereo" : ""; }
} // namespace

Ports::Ports (juce::AudioProcessor& processorToShow)
    : processor (processorToShow), configs { { 0, "Stereo", 2, 2 }, { 1, "Mono to Stereo", 1, 2 }, { 2, "Mono", 1, 1 } }
{
    // Ids stay with their entries while indices close up: if "Mono to Stereo" is rejected, "Mono"
    // has index 1 but id 2.
    std::erase_if (configs,
                   [this] (const auto& config) { return ! processor.checkBusesLayoutSupported (layoutOf (config)); });
}

uint32_t Ports::count (bool isInput) const { return (uint32_t) processor.getBusCount (isInput); }

bool Ports::getInfo (uint32_t index, bool isInput, abi::PortInfo* info) const
{
    if (index >= count (isInput))
        return false;

    const auto& bus = *processor.getBus (isInput, (int) index);
    const auto numChannels = bus.getNumberOfChannels();
    // Only main buses with equal channel counts are paired for in-place use: stereo to stereo
    // gives pair 0, mono to stereo gives noId.
    const auto hasTwin = bus.isMain() && numChannels == processor.getChannelCountOfBus (! isInput, 0);

    *info = { .id = index,
              .name = {},
              .flags = bus.isMain() ? abi::PortInfo::isMain : 0,
              .numChannels = (uint32_t) numChannels,
              .type = portType (numChannels),
              .inPlacePair = hasTwin ? 0 : abi::noId };

    // A name too long for the array is cut to fit, terminator included.
    bus.getName().copyToUTF8 (info->name, sizeof (info->name));
    return true;
}

bool Ports::getConfig (uint32_t index, abi::PortConfig* info) const
{
    if (index >= configs.size())
        return false;

    const auto& config = configs[index];

    *info = { .id = config.id,
              .name = {},
              .numInputPorts = count (true),
              .numOutputPorts = count (false),
              .hasMainInput = true,
              .numMainInputChannels = (uint32_t) config.numInputs,
              .mainInputType = portType (config.numInputs),
              .hasMainOutput = true,
              .numMainOutputChannels = (uint32_t) config.numOutputs,
              .mainOutputType = portType (config.numOutputs) };

    juce::String (config.name).copyToUTF8 (info->name, sizeof (info->name));
    return true;
}

bool Ports::selectConfig (abi::Id id)
{
    const auto config = std::ranges::find (configs, id, &Config::id);
    return config != configs.end() && processor.setBusesLayout (layoutOf (*config));
}

juce::AudioProcessor::BusesLayout Ports::layoutOf (const Config& config) const
{
    // Starting from the current layout carries the other buses over; only bus 0 is replaced on
    // each side.
    auto layout = processor.getBusesLayout();
    layout.inputBuses.set (0, juce::AudioChannelSet::canonicalChannelSet (config.numInputs));
    layout.outputBuses.set (0, juce::AudioChannelSet::canonicalChannelSet (config.numOutputs));
    return layout;
}
} // namespace clap
