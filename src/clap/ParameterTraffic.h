#pragma once

#include "clap/HostLink.h"
#include "clap/ParameterList.h"

namespace clap
{
/** Carries parameter changes both ways: the host's events to the processor, and all other changes and gestures back.

    Those are noted in one word of flags per parameter, on whatever thread they happen, so nothing can overflow and a
    host that is slow to ask gets only the latest value.
*/
class ParameterTraffic final : private juce::AudioProcessorListener
{
public:
    ParameterTraffic (juce::AudioProcessor&, const ParameterList&, const HostLink&);
    ~ParameterTraffic() override;

    /** These three belong to the audio thread. What the host's list has no room for is reported the next time. */
    void apply (const abi::EventHeader&) noexcept;
    void report (const abi::OutputEvents&, uint32_t time) noexcept;
    void flush (const abi::InputEvents*, const abi::OutputEvents*) noexcept;

    /** Runs a state load on the host's behalf. Its changes are not reported one by one: rescan() tells of them. */
    void withoutReports (const std::function<void()>& load);

    /** Has the host read all values again, and their texts if the wording has changed. */
    void rescan();

    void onMainThread();

private:
    enum Flag : uint32_t
    {
        changed = 1,
        touched = 2, // a gesture has begun since the last report
        held = 4     // a gesture is going on
    };

    struct Slot
    {
        std::atomic<uint32_t> flags { 0 };
        std::atomic<juce::Thread::ThreadID> threadSettingForHost { nullptr };
        bool hostSeesGesture = false;
    };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void raise (std::atomic<bool>& need) noexcept;
    bool reportParameter (size_t index, const abi::OutputEvents&, uint32_t time) noexcept;
    bool takeNewWording();

    juce::AudioProcessor& processor;
    const ParameterList& parameters;
    const HostLink& host;

    std::vector<Slot> slots { parameters.count() };
    juce::StringArray wording = parameters.sampleWording();
    std::atomic<bool> needsReport { false }, needsWordingCheck { false };
    std::atomic<juce::Thread::ThreadID> threadLoadingForHost { nullptr };
};
} // namespace clap
