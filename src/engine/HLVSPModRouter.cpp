/*
 * Holds three gains for each connected destination, hands them out as connections, and stores them
 * as XML. Changes and saving take routerLock, while getGain(), destinations() and copyTo() read
 * without it, so the order of the writes matters. A destination joins the list at its first
 * setGain(), even with a gain of 0, and stays until clear().
 */
#include "engine/HLVSPModRouter.h"

#include "parameters/StoredNumber.h"

namespace
{
constexpr auto XmlVersionName = "Version";
constexpr auto XmlConnectionName = "Connection";
constexpr auto XmlConnectionDestinationName = "Destination";
constexpr std::array XmlConnectionGainNames { "Gain1", "Gain2", "Gain3" };

/** A file may hold any number, and what no float can hold counts as 0. */
float finiteGain (double gain) noexcept
{
    // NaN fails the comparison and becomes 0, as does 1e39, since the largest float is about
    // 3.4e38.
    return std::abs (gain) <= std::numeric_limits<float>::max() ? (float) gain : 0.0f;
}
} // namespace

const ModRouterConnection* ConnectionList::find (Param destination) const noexcept
{
    const auto* found = std::ranges::find (*this, destination, &ModRouterConnection::destination);
    return found != end() ? found : nullptr;
}

void ModRouter::setGain (ModSource source, Param destination, float gain)
{
    const juce::ScopedLock lock (routerLock);
    gains[destination][(size_t) source].store (finiteGain (gain), std::memory_order_relaxed);

    // exchange() returns the old flag, so a destination that is already connected gets its new
    // gain but no second entry.
    if (! connected[destination].exchange (true))
    {
        order[numConnections] = destination;
        ++numConnections; // only now do readers see the new entry
    }
}

float ModRouter::getGain (ModSource source, Param destination) const noexcept
{
    return gains[destination][(size_t) source].load (std::memory_order_relaxed);
}

bool ModRouter::hasConnection (Param destination) const noexcept { return connected[destination]; }

std::span<const Param> ModRouter::destinations() const noexcept { return { order.data(), numConnections }; }

ModRouterConnection ModRouter::getConnection (Param destination) const noexcept
{
    // The limit applies only to this copy: a gain of 5e7 acts as 1e6 here, while getGain() and
    // createXml() give 5e7.
    const auto gain = [&] (ModSource source) { return std::clamp (getGain (source, destination), -1.0e6f, 1.0e6f); };
    return { destination, gain (ModSource::lfo1), gain (ModSource::lfo2), gain (ModSource::envelope) };
}

void ModRouter::copyTo (ConnectionList& list) const noexcept
{
    list.clear();

    for (const auto destination : destinations())
        list.add (getConnection (destination));
}

void ModRouter::clear()
{
    const juce::ScopedLock lock (routerLock);

    for (const auto destination : destinations())
    {
        connected[destination] = false;

        for (auto& gain : gains[destination])
            gain = 0.0f;
    }

    // Goes last, because the loop above walks destinations(), whose length is this count.
    numConnections = 0;
}

void ModRouter::loadFromXml (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    // The thread that holds a JUCE lock may take it again, so clear() and setGain() can lock
    // inside; holding it throughout keeps createXml() from saving a half-loaded list.
    const juce::ScopedLock lock (routerLock);
    clear();

    for (const auto* child : element->getChildIterator())
    {
        const auto destination = parameterWithNumber (child->getIntAttribute (XmlConnectionDestinationName, -1));

        if (! destination || ! child->getTagName().equalsIgnoreCase (XmlConnectionName))
            continue;

        // Sets all three gains, so a later child with the same destination replaces the earlier
        // one.
        for (const auto source : allModSources)
            setGain (source, *destination, finiteGain (storedNumber (*child, XmlConnectionGainNames[(size_t) source])));
    }
}

std::unique_ptr<juce::XmlElement> ModRouter::createXml() const
{
    auto element = std::make_unique<juce::XmlElement> (XmlElementName);
    element->setAttribute (XmlVersionName, JucePlugin_VersionString);

    const juce::ScopedLock lock (routerLock);

    for (const auto destination : destinations())
    {
        auto* child = element->createNewChildElement (XmlConnectionName);
        // Saved as the enum's number, so renumbering Param would change what stored connections
        // point to.
        child->setAttribute (XmlConnectionDestinationName, (int) destination);

        for (const auto source : allModSources)
            child->setAttribute (XmlConnectionGainNames[(size_t) source], (double) getGain (source, destination));
    }

    return element;
}
