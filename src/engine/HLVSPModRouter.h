#pragma once

#include "parameters/ParameterIds.h"

#include <atomic>
#include <span>

/** What can modulate a parameter. */
enum class ModSource : int
{
    lfo1,
    lfo2,
    envelope
};

constexpr std::array allModSources { ModSource::lfo1, ModSource::lfo2, ModSource::envelope };

/** How far each source moves one parameter. */
struct ModRouterConnection
{
    Param destination {};
    float gain1 = 0.0f, gain2 = 0.0f, gain3 = 0.0f;

    template <typename Value>
    Value amount (Value lfo1, Value lfo2, Value envelope) const noexcept
    {
        return (gain1 * lfo1 + gain2 * lfo2) + gain3 * envelope;
    }
};

/** A list of connections that never allocates: at most one for each parameter. */
class ConnectionList
{
public:
    void clear() noexcept { size = 0; }
    void add (const ModRouterConnection& connection) noexcept { connections[size++] = connection; }

    const ModRouterConnection* begin() const noexcept { return connections.data(); }
    const ModRouterConnection* end() const noexcept { return connections.data() + size; }

    /** Null when nothing modulates that parameter. */
    const ModRouterConnection* find (Param destination) const noexcept;

private:
    std::array<ModRouterConnection, numParameters> connections;
    size_t size = 0;
};

/** The modulation matrix: its connections in the order in which they were made.

    Any thread may use it. Writers take turns through a lock; of the readers only createXml() takes it.
*/
class ModRouter
{
public:
    /** Makes the connection if there is none. It stays even when all its gains are back at 0. */
    void setGain (ModSource, Param destination, float gain);

    float getGain (ModSource, Param destination) const noexcept;
    bool hasConnection (Param destination) const noexcept;

    /** A destination's gains, limited so that no amount overflows. All 0 without a connection. */
    ModRouterConnection getConnection (Param destination) const noexcept;

    /** The audio thread's view for one block. */
    void copyTo (ConnectionList&) const noexcept;

    /** These two must not overlap with copyTo(): suspend processing first. */
    void clear();
    void loadFromXml (const juce::XmlElement*);

    std::unique_ptr<juce::XmlElement> createXml() const;

    static constexpr auto XmlElementName = "ModMatrix";

private:
    std::span<const Param> destinations() const noexcept;

    juce::CriticalSection routerLock;
    ParameterArray<std::array<std::atomic<float>, allModSources.size()>> gains {};
    ParameterArray<std::atomic<bool>> connected {};
    std::array<Param, numParameters> order {};
    std::atomic<size_t> numConnections { 0 };
};
