/*
 * Carries parameter changes between host and processor. The host's events enter through apply();
 * changes and gestures on the processor's side arrive in the listener callbacks, which set flags
 * in the parameter's slot and raise a need that asks the host for a callback. report() later turns
 * the flags into events, so several changes may merge into one event with the latest value. Thread
 * ids mark the changes that the host itself caused, which are not sent back to it.
 */
#include "clap/ParameterTraffic.h"

namespace clap
{
using abi::EventHeader;

ParameterTraffic::ParameterTraffic (juce::AudioProcessor& source, const ParameterList& list, const HostLink& link)
    : processor (source), parameters (list), host (link)
{
    processor.addListener (this);
}

ParameterTraffic::~ParameterTraffic() { processor.removeListener (this); }

void ParameterTraffic::apply (const EventHeader& header) noexcept
{
    // The cast below relies on this check of the event's type.
    if (! header.is (EventHeader::paramValue))
        return;

    const auto& event = reinterpret_cast<const abi::ParamValueEvent&> (header);
    const auto* parameter = parameters.find (event.paramId);

    if (parameter == nullptr || std::isnan (event.value))
        return;

    auto& slot = slots[(size_t) parameter->source.getParameterIndex()];
    slot.flags &= ~changed; // the host's value overtakes one that it has not heard of yet
    // The listener callback runs on this thread before setValueNotifyingHost() returns. It knows
    // the host's change by this id, while a change from another thread at the same moment still
    // counts.
    slot.threadSettingForHost = juce::Thread::getCurrentThreadId();
    parameter->source.setValueNotifyingHost (parameter->fromHost (event.value));
    slot.threadSettingForHost = nullptr;
}

void ParameterTraffic::report (const abi::OutputEvents& out, uint32_t time) noexcept
{
    // Lowered before any flags are read, so that a change arriving during the loop raises it again
    // and is not lost.
    if (! needsReport.exchange (false))
        return;

    // Stops at the first event that the host does not take. Slots not yet reached keep their
    // flags, and raising the need again brings another round.
    for (size_t index = 0; index < slots.size(); ++index)
        if (! reportParameter (index, out, time))
            return raise (needsReport);
}

bool ParameterTraffic::reportParameter (size_t index, const abi::OutputEvents& out, uint32_t time) noexcept
{
    const auto& parameter = parameters[index];
    auto& slot = slots[index];
    // Takes the other flags out but leaves held, which lasts until the gesture's end callback
    // clears it.
    const auto flags = slot.flags.fetch_and (held);

    const auto showGesture = [&] (bool open)
    {
        const auto type = open ? EventHeader::gestureBegin : EventHeader::gestureEnd;
        const abi::GestureEvent event { { sizeof (event), time, 0, type }, parameter.id };

        // Sends nothing if the host already has the gesture in this state, and records the new
        // state only once the event is taken.
        if (slot.hostSeesGesture != open && out.tryPush (&out, &event.header))
            slot.hostSeesGesture = open;

        return slot.hostSeesGesture == open;
    };

    const auto showValue = [&]
    {
        const abi::ParamValueEvent event { .header = { sizeof (event), time, 0, EventHeader::paramValue },
                                           .paramId = parameter.id,
                                           .value = parameter.toHost (parameter.source.getValue()) };
        return out.tryPush (&out, &event.header);
    };

    // The order is begin, value, end. A gesture that began, changed the value and ended since the
    // last report leaves touched and changed without held, and all three events go out in this one
    // call.
    if (((flags & touched) && ! showGesture (true)) || ((flags & changed) && ! showValue()))
    {
        // Puts back what was taken, except held: the slot has its current state, which may have
        // changed since.
        slot.flags |= flags & ~held;
        return false;
    }

    // Once nothing holds the parameter, an open gesture is closed. If that event is refused,
    // hostSeesGesture stays true, so the next report tries again without needing a flag.
    return (flags & held) || showGesture (false);
}

void ParameterTraffic::flush (const abi::InputEvents* in, const abi::OutputEvents* out) noexcept
{
    // Input comes first, so that a value from the host cancels an older change still waiting to be
    // reported.
    for (uint32_t i = 0, numEvents = in->size (in); i < numEvents; ++i)
        apply (*in->get (in, i));

    report (*out, 0);
}

//==============================================================================
void ParameterTraffic::withoutReports (const std::function<void()>& load)
{
    // Silences this thread alone; what other threads change during the load is still reported.
    threadLoadingForHost = juce::Thread::getCurrentThreadId();
    load();
    threadLoadingForHost = nullptr;
}

void ParameterTraffic::rescan()
{
    host.rescan (abi::HostParams::values | (takeNewWording() ? abi::HostParams::texts : 0));
}

void ParameterTraffic::onMainThread()
{
    // Also lowered before the texts are sampled, so a switch that moves meanwhile causes another
    // check.
    if (needsWordingCheck.exchange (false) && takeNewWording())
        host.rescan (abi::HostParams::texts);

    // A flush may not be requested from the audio thread, so all requests take the way through here.
    if (needsReport)
        host.requestFlush();
}

// Both sides are evaluated before they are compared, so this sets the old texts against the new.
// The new ones are kept, and a change is announced once.
bool ParameterTraffic::takeNewWording() { return std::exchange (wording, parameters.sampleWording()) != wording; }

//==============================================================================
void ParameterTraffic::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float)
{
    // A switch can change how another parameter reads, as from seconds to note values.
    if (parameters[(size_t) index].source.isDiscrete())
        raise (needsWordingCheck);

    auto& slot = slots[(size_t) index];
    const auto thread = juce::Thread::getCurrentThreadId();

    // The stored ids are null outside apply() and withoutReports(), and null matches no running
    // thread.
    if (thread != slot.threadSettingForHost && thread != threadLoadingForHost)
    {
        slot.flags |= changed;
        raise (needsReport);
    }
}

void ParameterTraffic::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    // The touched flag outlives the gesture, so that even one that ends before the next report is
    // shown.
    slots[(size_t) index].flags |= touched | held;
    raise (needsReport);
}

void ParameterTraffic::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    slots[(size_t) index].flags &= ~held;
    raise (needsReport);
}

void ParameterTraffic::raise (std::atomic<bool>& need) noexcept
{
    // Only the step from false to true asks the host, so a burst of changes costs one callback.
    if (! need.exchange (true))
        host.requestCallback();
}
} // namespace clap
