#pragma once

#include "support/Rig.h"

/** A rig that gives nothing but one algorithm's first echo: all wet, no regen, and the filters wide open. */
struct PlainEcho : Rig
{
    explicit PlainEcho (Algorithm algorithm, float seconds = 0.1f, const Settings& more = {})
    {
        set (Param::algorithm, (float) algorithm);
        set ({ { Param::mix, 100 }, { Param::regen, 0 }, { Param::multiHeadHeads, 1 } });
        setTime (seconds);

        for (const auto id : { Param::stereoLowCut, Param::multiTapLowCut, Param::granularLowCut })
            set (id, 20);

        for (const auto id : { Param::stereoHighCut, Param::multiTapHighCut, Param::granularHighCut })
            set (id, 18000);

        set (more);
    }

    /** Plays a second of silence first, as an instance that has run a while. */
    void settle() { renderSilence (1.0); }

    Audio settleAndRender (const Audio& input)
    {
        settle();
        return render (input);
    }

    Audio impulseResponse (double seconds) { return settleAndRender (Audio::impulse (samples (seconds))); }

    /** Makes a modulation source of the steady value 1 and connects it. */
    void modulateSteadily (Param destination, float amount)
    {
        // A square wave that rises at once and takes 100 seconds for its cycle.
        set ({ { Param::lfo2Rate, 0 }, { Param::lfo2Shape, 1 }, { Param::lfo2Skew, 0 }, { Param::lfo2Level, 100 } });
        processor.setModGain (ModSource::lfo2, destination, amount);
    }
};

/** Normalised values of a synced Time. */
constexpr float sixteenthNote = 2.0f / 17, eighthNote = 5.0f / 17, quarterNote = 8.0f / 17;

constexpr Algorithm allAlgorithms[] { Algorithm::stereo,   Algorithm::reverse,   Algorithm::varispeed,
                                      Algorithm::multiTap, Algorithm::multiHead, Algorithm::granular };
