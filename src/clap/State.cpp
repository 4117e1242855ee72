/*
 * Copies the processor's state to and from the host's streams and counts the program changes that
 * the processor announces. The count tells load() whether the state was accepted, and
 * onMainThread() whether a rescan is due. Announcements only set atomics and request a callback,
 * which leaves the work to onMainThread().
 */
#include "clap/State.h"

namespace clap
{
namespace
{
constexpr size_t maxStateSize = 64 << 20;

/** Empty if the stream fails or will not end. */
std::vector<char> readAll (const abi::InputStream& stream)
{
    std::vector<char> data;
    std::array<char, 4096> chunk;

    while (const auto numRead = stream.read (&stream, chunk.data(), chunk.size()))
    {
        // An error, or data already past 64 MiB, discards everything read so far, so that load()
        // fails instead of passing on part of a state.
        if (numRead < 0 || numRead > (int64_t) chunk.size() || data.size() > maxStateSize)
            return {};

        data.insert (data.end(), chunk.begin(), chunk.begin() + numRead);
    }

    return data;
}
} // namespace

State::State (juce::AudioProcessor& source, ParameterTraffic& parameterTraffic, const HostLink& link)
    : processor (source), traffic (parameterTraffic), host (link)
{
    processor.addListener (this);
}

State::~State() { processor.removeListener (this); }

bool State::save (const abi::OutputStream* stream)
{
    juce::MemoryBlock data;
    processor.getStateInformation (data);

    // The stream may take less than it is offered, so the remainder is offered again until nothing
    // is left.
    for (const auto* next = data.begin(); next < data.end();)
    {
        const auto numWritten = stream->write (stream, next, (uint64_t) (data.end() - next));

        if (numWritten <= 0)
            return false;

        next += numWritten;
    }

    return true;
}

bool State::load (const abi::InputStream* stream)
{
    const auto data = readAll (*stream);

    if (data.empty())
        return false;

    const auto loadsBefore = numLoads.load();
    traffic.withoutReports ([&] { processor.setStateInformation (data.data(), (int) data.size()); });

    if (numLoads == loadsBefore)
        return false;

    // Cleared before onMainThread(), which would otherwise call markDirty(). The rescan still
    // happens, because numLoads has moved on.
    edited = false; // the host has just supplied this state
    onMainThread();
    return true;
}

void State::onMainThread()
{
    // Several loads since the last call lead to a single rescan.
    if (const auto loads = numLoads.load(); std::exchange (numLoadsRescanned, loads) != loads)
        traffic.rescan();

    if (edited.exchange (false))
        host.markDirty();
}

void State::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    if (details.programChanged)
        ++numLoads;

    if (details.programChanged || details.nonParameterStateChanged)
    {
        // Set before the request, so that the callback finds it.
        edited = true;
        host.requestCallback();
    }
}
} // namespace clap
