// What a host finds in the library: one plug-in, with the identity that it has in the other formats.

#include "clap/Client.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
using namespace clap;

constexpr const char* features[] { "audio-effect", "delay", nullptr };

constexpr abi::Descriptor descriptor {
    .id = JUCE_STRINGIFY (JucePlugin_CFBundleIdentifier),
    .name = JucePlugin_Name,
    .vendor = JucePlugin_Manufacturer,
    .version = JucePlugin_VersionString,
    .features = features,
};

const abi::Plugin* create (const abi::Factory*, const abi::Host* host, const char* id)
{
    if (host->clapVersion.majorNumber < 1 || std::string_view (id) != descriptor.id)
        return nullptr;

    return createPlugin (descriptor, *host, [] { return juce::rawToUniquePtr (createPluginFilter()); });
}

constexpr abi::Factory factory {
    .count = [] (const abi::Factory*) { return 1u; },
    .getDescriptor = [] (const abi::Factory*, uint32_t index) { return index == 0 ? &descriptor : nullptr; },
    .create = create,
};

const void* getFactory (const char* id) { return std::string_view (id) == factory.id ? &factory : nullptr; }
} // namespace

#if JUCE_WINDOWS
#define CLAP_EXPORTED __declspec(dllexport)
#else
#define CLAP_EXPORTED __attribute__ ((visibility ("default")))
#endif

// The library as such needs no setting up: JUCE starts with the first instance and stops with the last.
extern "C" CLAP_EXPORTED const clap::abi::Entry clap_entry {
    .init = [] (const char*) { return true; },
    .deinit = [] {},
    .getFactory = getFactory,
};
