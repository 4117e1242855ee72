/*
 * Hosts a CLAP plug-in for tests, taken from a loaded library or from a creator function.
 * activate() notes the port widths and the block size; render() cuts its input into blocks and
 * gives them to processBlock() with the events that fall into them. Calls back from the plug-in
 * end up in Extensions or EventLists, which store them in the host for the test to inspect or for
 * idle() to act on. Broken expectations are thrown as exceptions, but a refused state is a false
 * result of loadState().
 */
#include "clap/ClapHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <utility>

#ifdef _WIN32
// Keeps windows.h from defining min and max as macros, which would break std::min below.
#define NOMINMAX 1
#include <windows.h>
#else
#include <dlfcn.h>
#include <poll.h>
#endif

using namespace clap;

namespace
{
// Throws std::runtime_error, which a test sees as a failure unless it expects it.
void require (bool condition, const std::string& failure)
{
    if (! condition)
        throw std::runtime_error (failure);
}

#ifdef _WIN32
void* openLibrary (const char* path) { return LoadLibraryA (path); }
void* findSymbol (void* library, const char* name) { return (void*) GetProcAddress ((HMODULE) library, name); }
void closeLibrary (void* library) { FreeLibrary ((HMODULE) library); }
// Descriptors are not polled on Windows, so idle() never reports one there.
bool isReadable (int) { return false; }
#else
// RTLD_NOW makes a missing symbol fail here and not at its first call; RTLD_LOCAL keeps the
// library's symbols from serving other libraries.
void* openLibrary (const char* path) { return dlopen (path, RTLD_NOW | RTLD_LOCAL); }
void* findSymbol (void* library, const char* name) { return dlsym (library, name); }
void closeLibrary (void* library) { dlclose (library); }

bool isReadable (int fd)
{
    // A timeout of 0 makes poll return at once. An error or a hang-up counts as readable too, and
    // a failed poll does not.
    pollfd request { fd, POLLIN, 0 };
    return poll (&request, 1, 0) > 0;
}
#endif

// Returns a reference into the variant, through which eventsWithin() shifts the time. It needs a
// header in whichever record the event holds.
abi::EventHeader& headerOf (ClapHost::Event& event)
{
    return std::visit ([] (auto& record) -> abi::EventHeader& { return record.header; }, event);
}

// The pointers hold as long as no channel is resized.
std::vector<float*> pointersInto (ClapHost::Channels& channels, size_t start)
{
    std::vector<float*> pointers;

    for (auto& channel : channels)
        pointers.push_back (channel.data() + start);

    return pointers;
}

/** Byte for byte, so that a NaN equals itself. */
bool isSame (const ClapHost::Channels& a, const ClapHost::Channels& b)
{
    return std::ranges::equal (a, b,
                               [] (const auto& x, const auto& y) {
                                   // The sizes come first, so that memcmp never reads past a
                                   // shorter channel.
                                   return x.size() == y.size()
                                          && std::memcmp (x.data(), y.data(), x.size() * sizeof (float)) == 0;
                               });
}

// Picks a block's events and makes their times relative to its start. For start 256 and length
// 256, time 300 becomes 44 and stays, 600 becomes 344 and is dropped, and 100 wraps to over four
// billion and is dropped. The loop works on copies, so the caller's times stay as they are.
std::vector<ClapHost::Event> eventsWithin (const std::vector<ClapHost::Event>& events, uint32_t start, uint32_t length)
{
    std::vector<ClapHost::Event> found;

    for (auto event : events)
        if (auto& time = headerOf (event).time; (time -= start) < length) // earlier ones wrap around
            found.push_back (event);

    return found;
}
} // namespace

ClapLibrary::ClapLibrary (const std::string& path) : handle (openLibrary (path.c_str()))
{
    require (handle != nullptr, "Cannot load " + path);
    // The order matters: the entry must be initialised before it is asked for its factory.
    entry = static_cast<const abi::Entry*> (findSymbol (handle, "clap_entry"));
    require (entry != nullptr && entry->init (path.c_str()), "No working CLAP entry in " + path);
    factory = static_cast<const abi::Factory*> (entry->getFactory (abi::Factory::id));
    require (factory != nullptr && factory->count (factory) > 0, "No plug-in in " + path);
}

ClapLibrary::~ClapLibrary()
{
    // The entry's code lies in the library, so it is called before unloading. Hosts made from this
    // library must be gone by then for the same reason.
    entry->deinit();
    closeLibrary (handle);
}

//==============================================================================
/** The host's sides of the extensions. */
struct ClapHost::Extensions
{
    // The constructor stores the host's address in hostData, which is how these static callbacks
    // find their object.
    static ClapHost& self (const abi::Host* host) { return *static_cast<ClapHost*> (host->hostData); }

    static bool addTimer (const abi::Host* host, uint32_t periodMs, abi::Id* id)
    {
        // Takes one more than the highest id in use: with 0 and 2 left, the next is 3. The empty
        // due time lies in the past, so the first idle() fires the timer without waiting for a
        // period.
        auto& running = self (host).timers;
        *id = running.empty() ? 0 : running.rbegin()->first + 1;
        running[*id] = { std::chrono::milliseconds (periodMs), {} };
        return true;
    }

    static bool requestResize (const abi::Host* host, uint32_t width, uint32_t height)
    {
        // Without a handler the request is refused.
        return self (host).onResizeRequest && self (host).onResizeRequest (width, height);
    }

    static const void* find (const abi::Host* host, const char* id)
    {
        // The callbacks just note what the plug-in asked for; the test or idle() looks at it
        // later. The tables are static, so the plug-in may keep the pointers.
        static constexpr abi::HostParams params { [] (auto* h, uint32_t what) { self (h).rescans |= what; }, nullptr,
                                                  [] (auto* h) { self (h).flushRequested = true; } };
        static constexpr abi::HostState state { [] (auto* h) { self (h).dirty = true; } };
        // Counts separately by isProcessing, so a test can tell changes reported within a process
        // call from those outside.
        static constexpr abi::HostTail tail { [] (auto* h) { ++self (h).tailChanges[self (h).isProcessing]; } };
        static constexpr abi::HostGui gui { nullptr, requestResize, nullptr, nullptr, nullptr };
        static constexpr abi::HostTimers timing { addTimer, [] (auto* h, abi::Id timer)
                                                  { return self (h).timers.erase (timer) > 0; } };
        static constexpr abi::HostFds watching { [] (auto* h, int fd, uint32_t)
                                                 { return self (h).fds.insert (fd).second; },
                                                 nullptr,
                                                 [] (auto* h, int fd) { return self (h).fds.erase (fd) > 0; } };

        static const std::map<std::string, const void*> all { { params.id, &params }, { state.id, &state },
                                                              { tail.id, &tail },     { gui.id, &gui },
                                                              { timing.id, &timing }, { watching.id, &watching } };

        // An id listed as lacking is answered like an unknown one, which lets a test play a host
        // without that extension.
        return all.contains (id) && ! self (host).lacking.contains (id) ? all.at (id) : nullptr;
    }
};

/** The two lists of events for one call. */
class ClapHost::EventLists
{
public:
    EventLists (ClapHost& owner, std::vector<Event> eventsToSend) : host (owner), events (std::move (eventsToSend))
    {
        host.reports.reserve (host.reports.size() + 1024); // so that the plug-in is not blamed for an allocation
    }

    // The context is this object, and the headers handed out point into its events, so both are
    // valid only during the call for which the lists were made.
    const abi::InputEvents in { this, [] (auto* list) { return (uint32_t) self (list).events.size(); },
                                [] (auto* list, uint32_t i) -> const abi::EventHeader*
                                { return &headerOf (self (list).events[i]); } };
    const abi::OutputEvents out { this, [] (auto* list, auto* event) { return self (list).push (*event); } };

private:
    static EventLists& self (const auto* list) { return *static_cast<EventLists*> (list->context); }

    bool push (const abi::EventHeader& event)
    {
        // Refuses a report once the allowance is used up, as a host with a full list would.
        if (host.roomForReports == 0)
            return false;

        --host.roomForReports;
        // The id is read as a gesture's for either kind of event, which needs it to lie at the
        // same place in both. Events without a value are recorded with 0.
        const auto id = reinterpret_cast<const abi::GestureEvent&> (event).paramId;
        const auto value =
            event.is (event.paramValue) ? reinterpret_cast<const abi::ParamValueEvent&> (event).value : 0.0;
        host.reports.push_back ({ event.type, id, value, event.time });
        return true;
    }

    ClapHost& host;
    std::vector<Event> events;
};

//==============================================================================
ClapHost::ClapHost (const ClapLibrary& library, Lacking lackingIds)
    : ClapHost ([factory = library.factory] (const abi::Host& host)
                { return factory->create (factory, &host, factory->getDescriptor (factory, 0)->id); },
                std::move (lackingIds))
{
}

ClapHost::ClapHost (const Creator& create, Lacking lackingIds)
    : lacking (std::move (lackingIds)),
      record { .hostData = this,
               .name = "Test host",
               .vendor = nullptr,
               .url = nullptr,
               .version = "1",
               .getExtension = Extensions::find,
               .requestRestart = [] (auto*) {},
               .requestProcess = [] (auto*) {},
               .requestCallback = [] (auto* host) { Extensions::self (host).callbackRequested = true; } }
{
    // The plug-in gets a reference to the member record, which lives as long as the host. It is
    // stored before init, as it may call the host back from there.
    plugin = create (record);
    require (plugin != nullptr && plugin->init (plugin), "The plug-in cannot be created");
}

ClapHost::~ClapHost()
{
    // Processing has to end before the plug-in is destroyed. Timers and descriptors are checked
    // afterwards, to give it the chance to remove them in its own destruction.
    deactivate();
    plugin->destroy (plugin);

    if (! timers.empty() || ! fds.empty())
    {
        std::fputs ("The plug-in has left a timer or a descriptor with the host\n", stderr);
        // A destructor must not throw, so a leak ends the test program after the message.
        std::abort();
    }
}

const void* ClapHost::getExtension (const char* id) const
{
    const auto* extension = plugin->getExtension (plugin, id);
    // Throws instead of returning null, so callers can use the extension without a check.
    require (extension != nullptr, std::string ("The plug-in lacks ") + id);
    return extension;
}

void ClapHost::activate (double sampleRate, uint32_t maxFrames)
{
    const auto& ports = get<abi::PluginPorts>();

    // The flag is the index: portWidths[0] holds the outputs, portWidths[1] the inputs. The widths
    // are read anew each time, as another configuration may have been selected since.
    for (const auto isInput : { false, true })
    {
        portWidths[isInput].clear();
        abi::PortInfo port;

        for (uint32_t i = 0; i < ports.count (plugin, isInput) && ports.get (plugin, i, isInput, &port); ++i)
            portWidths[isInput].push_back (port.numChannels);
    }

    require (plugin->activate (plugin, sampleRate, 1, maxFrames), "The plug-in does not activate");
    require (plugin->startProcessing (plugin), "The plug-in does not start");
    // The rate doubles as the mark of being active, which render() requires and deactivate()
    // clears.
    activeRate = sampleRate;
    // Tests may change this later to send blocks of another length than announced.
    blockSize = maxFrames;
}

void ClapHost::deactivate()
{
    // Empties the rate while testing it, so a second call, such as the destructor's after a test's
    // own, does nothing. Processing stops before deactivation, the reverse of activate().
    if (std::exchange (activeRate, std::nullopt))
    {
        plugin->stopProcessing (plugin);
        plugin->deactivate (plugin);
    }
}

//==============================================================================
ClapHost::Channels ClapHost::render (Channels input, const std::vector<Event>& events)
{
    require (activeRate.has_value(), "Activate the plug-in first");
    // The first channel sets the length for all, and having no channel throws.
    const auto numFrames = (uint32_t) input.at (0).size();
    const auto original = input;
    // Starts out as NaN, so that frames the plug-in leaves unwritten cannot pass for silence.
    Channels output (std::reduce (portWidths[0].begin(), portWidths[0].end()), std::vector<float> (numFrames, NAN));

    for (uint32_t start = 0, length = 0; start < numFrames; start += length)
    {
        // The last block takes what is left: 4096 frames at 1000 end with one of 96.
        length = std::min (blockSize, numFrames - start);
        auto in = pointersInto (input, start), out = pointersInto (output, start);

        // For in-place processing the main input is copied to the output and its pointer moved
        // there. copy_n returns the end of the copy, hence the subtraction. Sidechain channels
        // keep their own buffers.
        for (size_t channel = 0; inPlace && channel < portWidths[1].at (0); ++channel)
            in[channel] = std::copy_n (in[channel], length, out[channel]) - length;

        processBlock (in, out, length, eventsWithin (events, start, length));
    }

    // With inPlace the plug-in never sees the main input's own buffer, so this then guards the
    // sidechain.
    require (isSame (input, original), "The plug-in has written to an input");
    return output;
}

std::vector<abi::AudioBuffer> ClapHost::makePorts (bool isInput, std::vector<float*>& channels) const
{
    std::vector<abi::AudioBuffer> ports;
    size_t first = 0;

    // Adds a port only if all its channels are there. For widths 2 and 2 and two channels, the
    // second sum is 4, so the sidechain is left out. The ports point into the given vector, which
    // must outlive them.
    for (const auto width : portWidths[isInput])
        if ((first += width) <= channels.size())
            ports.push_back ({ &channels[first - width], nullptr, width, 0, isInput ? 0u : ~0u });

    return ports;
}

void ClapHost::processBlock (std::vector<float*> in, std::vector<float*> out, uint32_t numFrames,
                             std::vector<Event> events)
{
    // The ports and lists live until the process call has returned, and the plug-in gets plain
    // pointers to them.
    auto inputs = makePorts (true, in), outputs = makePorts (false, out);
    const EventLists lists (*this, std::move (events));

    isProcessing = true;
    const auto status = process ({ -1, numFrames, transport ? &*transport : nullptr, inputs.data(), outputs.data(),
                                   (uint32_t) inputs.size(), (uint32_t) outputs.size(), &lists.in, &lists.out });
    isProcessing = false;

    require (status == abi::Process::statusContinue, "The plug-in does not want to continue");
    // makePorts() marks all output channels as constant, so a plug-in that does not clear the mask
    // is caught here.
    require (outputs.at (0).constantMask == 0, "The plug-in leaves its output marked as constant");

    // Moves a playing transport on for the next block. At 48000 Hz and 120 bpm, 256 frames are 256
    // / 48000 * 120 / 60, about 0.0107 beats, in fixed point. Transport events sent in the block
    // do not change it.
    if (transport && (transport->flags & transport->isPlaying))
        transport->beats += std::llround (numFrames / *activeRate * transport->tempo / 60.0 * transport->unit);
}

void ClapHost::flush (const std::vector<Event>& events)
{
    // Sends the events outside a process call, with their times unchanged. Reports arrive as they
    // do while processing.
    const EventLists lists (*this, events);
    get<abi::PluginParams>().flush (plugin, &lists.in, &lists.out);
}

ClapHost::Event ClapHost::change (abi::Id id, double value, uint32_t time)
{
    return abi::ParamValueEvent { .header = { sizeof (abi::ParamValueEvent), time, 0, abi::EventHeader::paramValue },
                                  .paramId = id,
                                  .value = value };
}

abi::TransportEvent ClapHost::playingAt (double bpm, double beats, uint32_t time)
{
    // Zeroed first, so that fields without a flag have a defined value. Beats are fixed-point,
    // rounded to the nearest unit.
    abi::TransportEvent event {};
    event.header = { sizeof (event), time, 0, abi::EventHeader::transport };
    event.flags = event.hasTempo | event.hasBeats | event.isPlaying;
    event.tempo = bpm;
    event.beats = std::llround (beats * event.unit);
    return event;
}

double ClapHost::getValue (abi::Id id) const
{
    auto value = 0.0;
    require (get<abi::PluginParams>().getValue (plugin, id, &value), "No value for " + std::to_string (id));
    return value;
}

std::string ClapHost::getText (abi::Id id, double value) const
{
    char text[256];
    require (get<abi::PluginParams>().valueToText (plugin, id, value, text, sizeof (text)),
             "No text for " + std::to_string (id));
    return text;
}

//==============================================================================
std::string ClapHost::saveState()
{
    std::string state;

    auto write = [&] (const void* data, uint64_t size)
    {
        // Takes at most bytesPerCall, so the plug-in must go on with the rest: with a limit of 10,
        // 25 bytes need three calls. The return value tells it how many were taken.
        size = std::min (size, bytesPerCall);
        state.append (static_cast<const char*> (data), size);
        return (int64_t) size;
    };

    // The context points to the local lambda, so the stream is valid only until save returns.
    const abi::OutputStream stream { &write, [] (auto* s, auto... args)
                                     { return (*static_cast<decltype (write)*> (s->context)) (args...); } };
    require (get<abi::PluginState>().save (plugin, &stream), "The plug-in does not save its state");
    return state;
}

bool ClapHost::loadState (const std::string& state)
{
    // The lambda keeps its position between calls. At the end copy yields 0 bytes, which tells the
    // plug-in to stop reading.
    auto read = [&, position = size_t()] (void* data, uint64_t size) mutable
    {
        size = state.copy (static_cast<char*> (data), std::min (size, bytesPerCall), position);
        position += size;
        return (int64_t) size;
    };

    const abi::InputStream stream { &read, [] (auto* s, auto... args)
                                    { return (*static_cast<decltype (read)*> (s->context)) (args...); } };
    return get<abi::PluginState>().load (plugin, &stream);
}

void ClapHost::idle()
{
    // Clears the flag before the call, so a request made from within it waits for the next idle().
    if (callbackRequested.exchange (false))
        plugin->onMainThread (plugin);

    const auto now = std::chrono::steady_clock::now();

    // Runs over a copy, since a callback may add or remove timers. The second look at the real map
    // skips one that an earlier callback removed.
    for (const auto& [id, timer] : std::map (timers))
    {
        if (timer.due <= now && timers.contains (id))
        {
            // Counts the next period from now, so missed ones do not pile up: a 10 ms timer after
            // a pause of 35 ms fires once. It is set before the callback, which may remove the
            // timer.
            timers[id].due = now + timer.period;
            get<abi::PluginTimers>().onTimer (plugin, id);
        }
    }

    // A copy here too, as the callback may change the set.
    for (const auto fd : std::set (fds))
        if (isReadable (fd))
            get<abi::PluginFds>().onFd (plugin, fd, abi::HostFds::readable);
}
