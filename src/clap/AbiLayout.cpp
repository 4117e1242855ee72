// Hosts are compiled against these sizes and offsets, which are the same on 64-bit Linux and Windows.

#include "clap/AbiExtensions.h"

#include <cstddef>

// Checks the CLAP records at compile time and leaves nothing to run: a size or offset that differs
// stops the build. LAYOUT names a record and its size, AT adds one member's offset, and allOf
// joins the results into one static_assert. A build with 4-byte pointers fails here too, as
// InputEvents would then take 12 bytes, not 24.
#define AT(field, offset) (offsetof (Record, field) == offset)
// The templated lambda gives the type the name Record, which AT relies on, so AT works only among
// LAYOUT's arguments.
#define LAYOUT(Type, size, ...)                                                                                        \
    static_assert (                                                                                                    \
        []<typename Record> { return sizeof (Record) == size && allOf (__VA_ARGS__); }.operator()<clap::abi::Type>())

// Without conditions the fold over && is true. The macros expand where they are used, so this need
// only come before the first LAYOUT.
constexpr bool allOf (auto... conditions) { return (conditions && ...); }

LAYOUT (Version, 12, AT (minorNumber, 4), AT (revision, 8));
LAYOUT (EventHeader, 16, AT (time, 4), AT (space, 8), AT (type, 10), AT (flags, 12));
// The cookie pointer needs 8-byte alignment, so 4 bytes of padding follow paramId (16 + 4 = 20,
// then 24); likewise key ends at 42 and value starts at 48.
LAYOUT (ParamValueEvent, 56, AT (paramId, 16), AT (cookie, 24), AT (noteId, 32), AT (portIndex, 36), AT (channel, 38),
        AT (key, 40), AT (value, 48));
LAYOUT (GestureEvent, 20, AT (paramId, 16));
// The two loop positions in seconds, not listed, fill the 16 bytes from 72 up to barStart at 88.
LAYOUT (TransportEvent, 104, AT (flags, 16), AT (beats, 24), AT (seconds, 32), AT (tempo, 40), AT (tempoIncrement, 48),
        AT (loopStartBeats, 56), AT (loopEndBeats, 64), AT (barStart, 88), AT (barNumber, 96), AT (numerator, 100),
        AT (denominator, 102));
LAYOUT (InputEvents, 24, AT (size, 8), AT (get, 16));
LAYOUT (OutputEvents, 16, AT (tryPush, 8));
LAYOUT (AudioBuffer, 32, AT (data64, 8), AT (numChannels, 16), AT (latency, 20), AT (constantMask, 24));
LAYOUT (Process, 64, AT (numFrames, 8), AT (transport, 16), AT (inputs, 24), AT (outputs, 32), AT (numInputs, 40),
        AT (numOutputs, 44), AT (inEvents, 48), AT (outEvents, 56));
LAYOUT (Descriptor, 88, AT (id, 16), AT (name, 24), AT (vendor, 32), AT (version, 64), AT (description, 72),
        AT (features, 80));
LAYOUT (Host, 88, AT (hostData, 16), AT (name, 24), AT (getExtension, 56), AT (requestCallback, 80));
LAYOUT (Plugin, 96, AT (pluginData, 8), AT (init, 16), AT (destroy, 24), AT (activate, 32), AT (deactivate, 40),
        AT (startProcessing, 48), AT (stopProcessing, 56), AT (reset, 64), AT (process, 72), AT (getExtension, 80),
        AT (onMainThread, 88));
LAYOUT (Factory, 24, AT (getDescriptor, 8), AT (create, 16));
LAYOUT (Entry, 40, AT (init, 16), AT (deinit, 24), AT (getFactory, 32));
// The name's 256 bytes put flags at 4 + 256 = 260. The last Id ends at 284, and padding rounds the
// size up to 288.
LAYOUT (PortInfo, 288, AT (name, 4), AT (flags, 260), AT (numChannels, 264), AT (type, 272), AT (inPlacePair, 280));
LAYOUT (PluginPorts, 16, AT (get, 8));
LAYOUT (PortConfig, 304, AT (name, 4), AT (numInputPorts, 260), AT (numOutputPorts, 264), AT (hasMainInput, 268),
        AT (numMainInputChannels, 272), AT (mainInputType, 280), AT (hasMainOutput, 288),
        AT (numMainOutputChannels, 292), AT (mainOutputType, 296));
LAYOUT (PluginPortConfigs, 24, AT (get, 8), AT (select, 16));
// A lone function pointer is at offset 0, so its size is all there is to check; static constexpr
// members take no room.
static_assert (sizeof (clap::abi::PluginTail) == 8);
static_assert (sizeof (clap::abi::HostTail) == 8);
LAYOUT (ParamInfo, 1320, AT (flags, 4), AT (cookie, 8), AT (name, 16), AT (group, 272), AT (minValue, 1296),
        AT (maxValue, 1304), AT (defaultValue, 1312));
LAYOUT (PluginParams, 48, AT (getInfo, 8), AT (getValue, 16), AT (valueToText, 24), AT (textToValue, 32),
        AT (flush, 40));
LAYOUT (HostParams, 24, AT (requestFlush, 16));
LAYOUT (InputStream, 16, AT (read, 8));
LAYOUT (OutputStream, 16, AT (write, 8));
LAYOUT (PluginState, 16, AT (load, 8));
static_assert (sizeof (clap::abi::HostState) == 8);
LAYOUT (Window, 16, AT (handle, 8));
// Three one-byte bools and a byte of padding come before aspectWidth.
LAYOUT (ResizeHints, 12, AT (vertical, 1), AT (keepsAspectRatio, 2), AT (aspectWidth, 4), AT (aspectHeight, 8));
LAYOUT (PluginGui, 120, AT (getPreferredApi, 8), AT (create, 16), AT (destroy, 24), AT (setScale, 32), AT (getSize, 40),
        AT (canResize, 48), AT (getResizeHints, 56), AT (adjustSize, 64), AT (setSize, 72), AT (setParent, 80),
        AT (show, 104), AT (hide, 112));
LAYOUT (HostGui, 40, AT (requestResize, 8));
static_assert (sizeof (clap::abi::PluginTimers) == 8);
LAYOUT (HostTimers, 16, AT (remove, 8));
static_assert (sizeof (clap::abi::PluginFds) == 8);
LAYOUT (HostFds, 24, AT (remove, 16));
