#pragma once

#include "engine/BetterSmoothedValue.h"

#include <juce_core/juce_core.h>

/** Whether a crossfade takes its first step in the sample in which the wait ends, or in the next one. */
enum class FadeStart
{
    nextSample,
    sameSample
};

/** A setting that cannot glide, such as a note value or a tap count. A request must stand for 25 ms, and is then
    crossfaded in over another 25 ms, during which its owner plays both the current and the incoming value.
*/
template <typename Value>
class SettledChange
{
public:
    explicit SettledChange (Value initial = {}, FadeStart fadeStart = FadeStart::nextSample) noexcept
        : current (initial), incoming (initial), pending (initial), start (fadeStart)
    {
    }

    void prepare (double sampleRate) noexcept
    {
        fade.reset (sampleRate, RampSeconds::crossfade);
        waitLength = juce::roundToInt (sampleRate * RampSeconds::crossfade);
    }

    void request (Value value) noexcept
    {
        pending = value;
        countdown = waitLength;
    }

    /** Takes the latest request at once, without a wait or a crossfade, as if it had been made long ago. */
    void settle() noexcept
    {
        current = incoming = pending;
        countdown = 0;
        fade.setCurrentAndTargetValue (1.0f);
        fade.getNextValue(); // the jump's one further step, after which it rests
    }

    /** Call once per sample. True while the crossfade runs, its last step included. */
    bool advance() noexcept
    {
        if (! fade.isSmoothing())
        {
            if (countdown != 0 && --countdown == 0 && pending != current)
            {
                incoming = pending;
                fade.setCurrentAndTargetValue (0.0f);
                fade.setTargetValue (1.0f);
            }

            if (start == FadeStart::nextSample || ! fade.isSmoothing())
                return false;
        }

        fade.getNextValue();

        if (hasArrived())
            current = incoming;

        return true;
    }

    Value getCurrent() const noexcept { return current; }
    Value getIncoming() const noexcept { return incoming; }

    /** After advance() returned true: the incoming value's share, and whether that was the last step. */
    float getShare() const noexcept { return fade.getCurrentValue(); }
    bool hasArrived() const noexcept { return ! fade.isSmoothing(); }

private:
    Value current, incoming, pending;
    FadeStart start;
    BetterSmoothedValue<float> fade;
    static constexpr int waitBeforePrepare = 1102; // samples: 25 ms at 44.1 kHz, rounded down
    int countdown = 0, waitLength = waitBeforePrepare;
};
