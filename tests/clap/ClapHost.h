#pragma once

#include "clap/AbiExtensions.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

/** A .clap file, loaded for as long as this object lives. Throws std::runtime_error if that fails. */
class ClapLibrary
{
public:
    explicit ClapLibrary (const std::string& path);
    ~ClapLibrary();

    ClapLibrary (const ClapLibrary&) = delete;
    ClapLibrary& operator= (const ClapLibrary&) = delete;

    const clap::abi::Entry* entry = nullptr;
    const clap::abi::Factory* factory = nullptr;

private:
    void* handle;
};

/** A small host for one instance of a CLAP plug-in, in plain C++ for Linux and Windows. The thread that makes it is
    the main thread. It throws std::runtime_error when the plug-in fails in something that must work. */
class ClapHost
{
public:
    using Channels = std::vector<std::vector<float>>;
    using Event = std::variant<clap::abi::ParamValueEvent, clap::abi::TransportEvent>;
    using Creator = std::function<const clap::abi::Plugin*(const clap::abi::Host&)>;

    /** The ids of the extensions that the host pretends not to have. */
    using Lacking = std::set<std::string>;

    /** A value or a gesture that the plug-in has sent. */
    struct Report
    {
        bool operator== (const Report&) const = default;

        uint16_t type;
        clap::abi::Id id;
        double value = 0.0;
        uint32_t time = 0;
    };

    explicit ClapHost (const ClapLibrary&, Lacking = {});
    explicit ClapHost (const Creator&, Lacking = {});
    ~ClapHost();

    template <typename Extension>
    const Extension& get() const
    {
        return *static_cast<const Extension*> (getExtension (Extension::id));
    }

    //==============================================================================
    void activate (double sampleRate = 48000.0, uint32_t maxFrames = 256);
    void deactivate();

    /** Processes the channels of all input ports, main ones first, in blocks of blockSize. Ports for which there are
        no channels are left out. The events' times count from the first frame. */
    Channels render (Channels input, const std::vector<Event>& = {});

    void flush (const std::vector<Event>& = {});

    static Event change (clap::abi::Id, double value, uint32_t time = 0);
    static clap::abi::TransportEvent playingAt (double bpm, double beats = 0.0, uint32_t time = 0);

    double getValue (clap::abi::Id) const;
    std::string getText (clap::abi::Id, double value) const;

    std::string saveState();
    bool loadState (const std::string&);

    /** One turn of the main loop: the requested callback, due timers and readable descriptors. */
    void idle();

    //==============================================================================
    const clap::abi::Plugin* plugin = nullptr;

    uint32_t blockSize = 256;
    bool inPlace = false;
    std::optional<clap::abi::TransportEvent> transport;           // moves on while it plays
    size_t roomForReports = std::numeric_limits<size_t>::max();   // counts down
    uint64_t bytesPerCall = std::numeric_limits<uint64_t>::max(); // of the state's streams
    std::function<bool (uint32_t width, uint32_t height)> onResizeRequest;

    /** Makes every call of the plug-in's process function, for tests that watch what happens inside. */
    std::function<int32_t (const clap::abi::Process&)> process = [this] (const auto& block)
    { return plugin->process (plugin, &block); };

    /** What the plug-in has sent and asked for. */
    std::vector<Report> reports;
    uint32_t rescans = 0;
    bool flushRequested = false, dirty = false;
    uint32_t tailChanges[2] {}; // told outside a call of process, and inside one

private:
    struct Extensions;
    class EventLists;

    struct Timer
    {
        std::chrono::milliseconds period;
        std::chrono::steady_clock::time_point due;
    };

    const void* getExtension (const char* id) const;
    std::vector<clap::abi::AudioBuffer> makePorts (bool isInput, std::vector<float*>& channels) const;
    void processBlock (std::vector<float*> in, std::vector<float*> out, uint32_t numFrames, std::vector<Event>);

    const Lacking lacking;
    const clap::abi::Host record;

    std::optional<double> activeRate;
    std::vector<uint32_t> portWidths[2]; // outputs, inputs
    std::atomic<bool> callbackRequested { false };
    bool isProcessing = false;
    std::map<clap::abi::Id, Timer> timers;
    std::set<int> fds;
};
