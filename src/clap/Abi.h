#pragma once

#include <cstdint>

/** The records through which a CLAP 1.1 host and a plug-in talk, as far as an effect needs them. AbiLayout.cpp pins
    their layout. A record belongs to whoever hands out the pointer to it; texts are zero-terminated UTF-8.

    Calls are made on the host's main thread unless marked "audio" or "any". Audio calls never overlap each other, but
    they do overlap the main thread's, and they may come from any thread, the main one included.
*/
namespace clap::abi
{
using Id = uint32_t;
constexpr Id noId = 0xffffffff;

struct Version
{
    uint32_t majorNumber = 1, minorNumber = 1, revision = 1;
};

//==============================================================================
struct EventHeader
{
    enum Type : uint16_t
    {
        paramValue = 5,
        gestureBegin = 7,
        gestureEnd = 8,
        transport = 9
    };

    bool is (Type wanted) const noexcept { return space == 0 && type == wanted; }

    uint32_t size; // of the whole event
    uint32_t time; // a frame of the block
    uint16_t space;
    uint16_t type;
    uint32_t flags = 0;
};

struct ParamValueEvent
{
    EventHeader header;
    Id paramId;
    void* cookie = nullptr;
    int32_t noteId = -1; // -1 in these four addresses the whole plug-in
    int16_t portIndex = -1, channel = -1, key = -1;
    double value;
};

struct GestureEvent
{
    EventHeader header;
    Id paramId;
};

struct TransportEvent
{
    static constexpr uint32_t hasTempo = 0x1, hasBeats = 0x2, hasSeconds = 0x4, hasTimeSignature = 0x8,
                              isPlaying = 0x10, isRecording = 0x20, isLooping = 0x40;

    /** One beat or second in the fixed-point positions. */
    static constexpr double unit = 1ll << 31;

    EventHeader header;
    uint32_t flags;
    int64_t beats, seconds;
    double tempo, tempoIncrement;
    int64_t loopStartBeats, loopEndBeats, loopStartSeconds, loopEndSeconds;
    int64_t barStart;
    int32_t barNumber;
    uint16_t numerator, denominator;
};

/** Both lists are in rising time order. */
struct InputEvents
{
    void* context;
    uint32_t (*size) (const InputEvents*);
    const EventHeader* (*get) (const InputEvents*, uint32_t index);
};

struct OutputEvents
{
    void* context;
    bool (*tryPush) (const OutputEvents*, const EventHeader*); // false when full
};

//==============================================================================
struct AudioBuffer
{
    float** data32;
    double** data64;
    uint32_t numChannels, latency;
    uint64_t constantMask;
};

struct Process
{
    /** The only status with which a host keeps calling through the silence before an echo. */
    static constexpr int32_t statusContinue = 1;

    int64_t steadyTime;
    uint32_t numFrames;
    const TransportEvent* transport; // at frame 0; may be null
    const AudioBuffer* inputs;       // one per port; may share memory with the outputs
    AudioBuffer* outputs;
    uint32_t numInputs, numOutputs;
    const InputEvents* inEvents;
    const OutputEvents* outEvents;
};

//==============================================================================
struct Descriptor
{
    Version clapVersion {};
    const char *id = "", *name = "", *vendor = "", *url = "", *manualUrl = "", *supportUrl = "";
    const char *version = "", *description = "";
    const char* const* features = nullptr; // ends with a null
};

struct Host
{
    Version clapVersion {};
    void* hostData;
    const char *name, *vendor, *url, *version;
    const void* (*getExtension) (const Host*, const char* id); // any, from Plugin::init on
    void (*requestRestart) (const Host*);                      // any
    void (*requestProcess) (const Host*);                      // any
    void (*requestCallback) (const Host*);                     // any; answered by Plugin::onMainThread
};

struct Plugin
{
    const Descriptor* descriptor;
    void* pluginData;
    bool (*init) (const Plugin*);
    void (*destroy) (const Plugin*);
    bool (*activate) (const Plugin*, double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void (*deactivate) (const Plugin*);
    bool (*startProcessing) (const Plugin*);                     // audio
    void (*stopProcessing) (const Plugin*);                      // audio
    void (*reset) (const Plugin*);                               // audio
    int32_t (*process) (const Plugin*, const Process*);          // audio
    const void* (*getExtension) (const Plugin*, const char* id); // any
    void (*onMainThread) (const Plugin*);
};

/** The calls of the factory and of the entry may come from any thread. */
struct Factory
{
    static constexpr auto id = "clap.plugin-factory";

    uint32_t (*count) (const Factory*);
    const Descriptor* (*getDescriptor) (const Factory*, uint32_t index);
    const Plugin* (*create) (const Factory*, const Host*, const char* pluginId);
};

/** What the library exports as the data symbol clap_entry. */
struct Entry
{
    Version clapVersion {};
    bool (*init) (const char* libraryPath);
    void (*deinit)();
    const void* (*getFactory) (const char* id);
};
} // namespace clap::abi
