#pragma once

#include "clap/ClapHost.h"
#include "clap/Client.h"
#include "support/Rig.h"

#include <gmock/gmock.h>

namespace clap
{
using testing::ElementsAre;
using testing::IsEmpty;

/** The client around a processor that the test can reach, as the editor does, and beside it a second processor without
    CLAP to compare it with. */
class ClapFixture : public testing::Test
{
protected:
    static abi::Id idOf (Param id) { return (abi::Id) id; }

    static ClapHost::Event change (Param id, double value, uint32_t time = 0)
    {
        return ClapHost::change (idOf (id), value, time);
    }

    double valueOf (Param id) const { return host.getValue (idOf (id)); }

    Rig reference;
    HalvaneAudioProcessor* processor = nullptr;

    ClapHost host { [this] (const abi::Host& record)
                    {
                        static constexpr abi::Descriptor anonymous;
                        processor = new HalvaneAudioProcessor (reference.folder.path);
                        return createPlugin (anonymous, record, [this] { return juce::rawToUniquePtr (processor); });
                    } };
};

inline std::string toString (const juce::MemoryBlock& data) { return { data.begin(), data.end() }; }
} // namespace clap
