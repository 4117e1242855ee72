#pragma once

#include "clap/Abi.h"

/** The extensions of CLAP that an effect with an editor needs. One id fetches the plug-in's side from the plug-in and
    the host's side from the host, which may lack any of them. */
namespace clap::abi
{
struct PortInfo
{
    static constexpr uint32_t isMain = 0x1;

    Id id;
    char name[256];
    uint32_t flags, numChannels;
    const char* type;
    Id inPlacePair; // the opposite port that may share this one's memory
};

struct PluginPorts
{
    static constexpr auto id = "clap.audio-ports";

    uint32_t (*count) (const Plugin*, bool isInput);
    bool (*get) (const Plugin*, uint32_t index, bool isInput, PortInfo*);
};

struct PortConfig
{
    Id id;
    char name[256];
    uint32_t numInputPorts, numOutputPorts;
    bool hasMainInput;
    uint32_t numMainInputChannels;
    const char* mainInputType;
    bool hasMainOutput;
    uint32_t numMainOutputChannels;
    const char* mainOutputType;
};

struct PluginPortConfigs
{
    static constexpr auto id = "clap.audio-ports-config";

    uint32_t (*count) (const Plugin*);
    bool (*get) (const Plugin*, uint32_t index, PortConfig*);
    bool (*select) (const Plugin*, Id); // only while inactive
};

struct PluginTail
{
    static constexpr auto id = "clap.tail";
    static constexpr uint32_t endless = 0x7fffffff;

    uint32_t (*getFrames) (const Plugin*); // main or audio
};

struct HostTail
{
    static constexpr auto id = PluginTail::id;

    void (*changed) (const Host*); // audio
};

//==============================================================================
struct ParamInfo
{
    static constexpr uint32_t isStepped = 0x1, isAutomatable = 0x20;

    Id id;
    uint32_t flags;
    void* cookie;
    char name[256], group[1024];
    double minValue, maxValue, defaultValue;
};

struct PluginParams
{
    static constexpr auto id = "clap.params";

    uint32_t (*count) (const Plugin*);
    bool (*getInfo) (const Plugin*, uint32_t index, ParamInfo*);
    bool (*getValue) (const Plugin*, Id, double*);
    bool (*valueToText) (const Plugin*, Id, double, char* text, uint32_t capacity);
    bool (*textToValue) (const Plugin*, Id, const char* text, double*);
    void (*flush) (const Plugin*, const InputEvents*, const OutputEvents*); // audio while active
};

struct HostParams
{
    static constexpr auto id = PluginParams::id;
    static constexpr uint32_t values = 0x1, texts = 0x2;

    void (*rescan) (const Host*, uint32_t what);
    void (*clear) (const Host*, Id, uint32_t what);
    void (*requestFlush) (const Host*); // any but audio; answered by process or flush
};

//==============================================================================
/** A stream may move fewer bytes than it is asked to. It answers -1 on failure; a read answers 0 at the end. */
struct InputStream
{
    void* context;
    int64_t (*read) (const InputStream*, void* data, uint64_t size);
};

struct OutputStream
{
    void* context;
    int64_t (*write) (const OutputStream*, const void* data, uint64_t size);
};

struct PluginState
{
    static constexpr auto id = "clap.state";

    bool (*save) (const Plugin*, const OutputStream*);
    bool (*load) (const Plugin*, const InputStream*);
};

struct HostState
{
    static constexpr auto id = PluginState::id;

    void (*markDirty) (const Host*); // for changes other than those of parameters
};

//==============================================================================
struct Window
{
    const char* api;
    void* handle; // an HWND, or the number of an X11 window
};

struct ResizeHints
{
    bool horizontal, vertical, keepsAspectRatio;
    uint32_t aspectWidth, aspectHeight;
};

/** Sizes are in physical pixels on X11 and Win32. */
struct PluginGui
{
    static constexpr auto id = "clap.gui";

    bool (*isApiSupported) (const Plugin*, const char* api, bool floating);
    bool (*getPreferredApi) (const Plugin*, const char** api, bool* floating);
    bool (*create) (const Plugin*, const char* api, bool floating);
    void (*destroy) (const Plugin*);
    bool (*setScale) (const Plugin*, double);
    bool (*getSize) (const Plugin*, uint32_t* width, uint32_t* height);
    bool (*canResize) (const Plugin*);
    bool (*getResizeHints) (const Plugin*, ResizeHints*);
    bool (*adjustSize) (const Plugin*, uint32_t* width, uint32_t* height);
    bool (*setSize) (const Plugin*, uint32_t width, uint32_t height);
    bool (*setParent) (const Plugin*, const Window*);
    bool (*setTransient) (const Plugin*, const Window*);
    void (*suggestTitle) (const Plugin*, const char*);
    bool (*show) (const Plugin*);
    bool (*hide) (const Plugin*);
};

struct HostGui
{
    static constexpr auto id = PluginGui::id;

    void (*resizeHintsChanged) (const Host*);
    bool (*requestResize) (const Host*, uint32_t width, uint32_t height);
    bool (*requestShow) (const Host*);
    bool (*requestHide) (const Host*);
    void (*closed) (const Host*, bool wasDestroyed);
};

//==============================================================================
struct PluginTimers
{
    static constexpr auto id = "clap.timer-support";

    void (*onTimer) (const Plugin*, Id);
};

struct HostTimers
{
    static constexpr auto id = PluginTimers::id;

    bool (*add) (const Host*, uint32_t periodMs, Id*);
    bool (*remove) (const Host*, Id);
};

struct PluginFds
{
    static constexpr auto id = "clap.posix-fd-support";

    void (*onFd) (const Plugin*, int32_t fd, uint32_t conditions);
};

struct HostFds
{
    static constexpr auto id = PluginFds::id;
    static constexpr uint32_t readable = 0x1;

    bool (*add) (const Host*, int32_t fd, uint32_t conditions);
    bool (*modify) (const Host*, int32_t fd, uint32_t conditions);
    bool (*remove) (const Host*, int32_t fd);
};
} // namespace clap::abi
