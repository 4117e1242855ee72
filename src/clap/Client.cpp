/*
 * Gives a CLAP host the C functions by which it drives one plug-in instance. createPlugin()
 * allocates an Instance and hands out the record inside it, whose pluginData points back at the
 * Instance, so that a function given the record can find the Client. The Client exists only once
 * init() has succeeded, so whatever reaches into it relies on the host calling init first.
 * getExtension() hands out further constant tables, whose entries largely come from the template
 * "to" and forward to one part of the Client.
 */
#include "clap/Client.h"

namespace clap
{
namespace
{
// The target of pluginData. It has to exist before the Client does, since the host needs the
// record in order to call init.
struct Instance
{
    abi::Plugin record;
    const abi::Host& host;
    ProcessorFactory createProcessor;
    std::unique_ptr<Client> client;
};

// Valid only for records made by createPlugin(), which stores the Instance in pluginData.
Instance& instanceOf (const abi::Plugin* plugin) { return *static_cast<Instance*> (plugin->pluginData); }
// Dereferences a pointer that is null until init() has succeeded.
Client& clientOf (const abi::Plugin* plugin) { return *instanceOf (plugin).client; }

/** Converts to the C function that passes the host's call on to a member function of one of the client's parts. */
template <auto part, auto function>
constexpr auto to = [] (const abi::Plugin* plugin, auto... args)
{ return (clientOf (plugin).*part.*function) (args...); };

// Takes two parts of the client, which "to" cannot do. While the renderer is active the && stops
// before selectConfig(), so the ports stay as they are.
bool selectPortConfig (const abi::Plugin* plugin, abi::Id id)
{
    auto& client = clientOf (plugin);
    return ! client.renderer.isActive() && client.ports.selectConfig (id);
}

//==============================================================================
constexpr abi::PluginPorts ports {
    .count = to<&Client::ports, &Ports::count>,
    .get = to<&Client::ports, &Ports::getInfo>,
};

constexpr abi::PluginPortConfigs portConfigs {
    .count = to<&Client::ports, &Ports::countConfigs>,
    .get = to<&Client::ports, &Ports::getConfig>,
    .select = selectPortConfig,
};

constexpr abi::PluginTail tail { .getFrames = to<&Client::renderer, &Renderer::getTailFrames> };

// The flush goes to the traffic rather than the list, since it moves events both ways while the
// other entries only look things up or convert.
constexpr abi::PluginParams params {
    .count = to<&Client::parameters, &ParameterList::count>,
    .getInfo = to<&Client::parameters, &ParameterList::getInfo>,
    .getValue = to<&Client::parameters, &ParameterList::getValue>,
    .valueToText = to<&Client::parameters, &ParameterList::valueToText>,
    .textToValue = to<&Client::parameters, &ParameterList::textToValue>,
    .flush = to<&Client::traffic, &ParameterTraffic::flush>,
};

constexpr abi::PluginState state {
    .save = to<&Client::state, &State::save>,
    .load = to<&Client::state, &State::load>,
};

constexpr abi::PluginGui gui {
    .isApiSupported = to<&Client::gui, &Gui::isApiSupported>,
    .getPreferredApi = to<&Client::gui, &Gui::getPreferredApi>,
    .create = to<&Client::gui, &Gui::create>,
    .destroy = to<&Client::gui, &Gui::destroy>,
    .setScale = to<&Client::gui, &Gui::setScale>,
    .getSize = to<&Client::gui, &Gui::getSize>,
    .canResize = to<&Client::gui, &Gui::canResize>,
    .getResizeHints = to<&Client::gui, &Gui::getResizeHints>,
    .adjustSize = to<&Client::gui, &Gui::adjustSize>,
    .setSize = to<&Client::gui, &Gui::setSize>,
    .setParent = to<&Client::gui, &Gui::setParent>,
    .setTransient = [] (const abi::Plugin*, const abi::Window*) { return false; },
    .suggestTitle = [] (const abi::Plugin*, const char*) {},
    .show = to<&Client::gui, &Gui::show>,
    .hide = to<&Client::gui, &Gui::hide>,
};

#if JUCE_LINUX
constexpr abi::PluginTimers timers { .onTimer = to<&Client::pump, &MessagePump::onTimer> };
constexpr abi::PluginFds fds { .onFd = to<&Client::pump, &MessagePump::onFd> };
#endif

// The tables lose their type here, and the host casts each back according to its id, so an id must
// stand beside its own table.
constexpr std::pair<std::string_view, const void*> extensions[]
{
    { ports.id, &ports }, { portConfigs.id, &portConfigs }, { tail.id, &tail }, { params.id, &params },
        { state.id, &state }, { gui.id, &gui },
#if JUCE_LINUX
        { timers.id, &timers }, { fds.id, &fds },
#endif
};

const void* getExtension (const abi::Plugin*, const char* wanted)
{
    // Compares the characters and not the pointers, as the host's string has an address of its
    // own.
    for (const auto& [id, extension] : extensions)
        if (id == wanted)
            return extension;

    return nullptr;
}

bool init (const abi::Plugin* plugin)
{
    auto& instance = instanceOf (plugin);

    try // an exception must not cross into the host, which destroys an instance that fails here
    {
        // If the processor or one of the parts throws, the members built so far are destroyed and
        // the pointer stays null, so that the record's destroy function still has just the
        // Instance to free.
        instance.client = std::make_unique<Client> (instance.host, instance.createProcessor);
    }
    catch (...)
    {
        return false;
    }

    return true;
}
} // namespace

const abi::Plugin* createPlugin (const abi::Descriptor& descriptor, const abi::Host& host, ProcessorFactory factory)
{
    // Belongs to the host from here on: the record's destroy function is what deletes it.
    auto* instance = new Instance { {}, host, std::move (factory), nullptr };

    // Filled in a second step, because pluginData needs the address of the finished Instance.
    instance->record = {
        .descriptor = &descriptor,
        .pluginData = instance,
        .init = init,
        .destroy = [] (const abi::Plugin* plugin) { delete &instanceOf (plugin); },
        .activate = to<&Client::renderer, &Renderer::activate>,
        .deactivate = to<&Client::renderer, &Renderer::deactivate>,
        .startProcessing = [] (const abi::Plugin*) { return true; },
        .stopProcessing = [] (const abi::Plugin*) {},
        .reset = to<&Client::renderer, &Renderer::reset>,
        .process = to<&Client::renderer, &Renderer::process>,
        .getExtension = getExtension,
        .onMainThread = [] (const abi::Plugin* plugin) { clientOf (plugin).onMainThread(); },
    };

    return &instance->record;
}
} // namespace clap
