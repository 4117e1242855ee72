#pragma once

#include "engine/BufferReader.h"
#include "engine/CutFilters.h"
#include "engine/HLVDiffuser.h"
#include "engine/HLVRegen.h"
#include "engine/HLVSPModRouter.h"
#include "engine/SettledChange.h"

/** What all algorithms work on. Only one of them does at a time. */
struct SharedEngineParts
{
    static constexpr double bufferSeconds = 10.0;
    static constexpr int lengthBeforePrepare = 403241;

    juce::AudioBuffer<float> delayBuffer; // empty until prepared
    HLVRegen regen;
    HLVDiffuser diffuser;
};

/** One block's modulation: the connections, and each source's value for each frame. */
struct ModulationBlock
{
    const ConnectionList& connections;
    const float *lfo1, *lfo2, *envelope;

    float amount (const ModRouterConnection& connection, int frame) const noexcept
    {
        return connection.amount (lfo1[frame], lfo2[frame], envelope[frame]);
    }
};

/** The base of the six delay algorithms: what they receive, how they are modulated, and how they reach the delay
    buffer. An algorithm that is not current receives nothing, and is reset and handed its parameters when it returns.
*/
class HLVAlgorithm : protected ModulatedParameters
{
public:
    virtual ~HLVAlgorithm() = default;

    /** Call after the delay buffer has its new length, and follow with reset(). */
    virtual void prepare (double newSampleRate) noexcept;

    /** Forgets the signal, the shared buffer's and the diffuser's too. */
    virtual void reset() noexcept;

    /** Brings every ramp and every change that waits to its end, so that the lines play their settings from the next
        sample on, at the prepared rate: a host that prepares hears no glide. Call after prepare() and reset(), with
        the parameters applied. */
    virtual void settle() noexcept;

    /** Replaces the block with the wet signal. */
    virtual void process (StereoBlock, const ModulationBlock&) noexcept = 0;

    /** Brings the settings that a parameter drives in line with its value and its modulation. */
    virtual void updateDSPForParameter (Param) noexcept = 0;

    /** The factor that brings the gain around the feedback loop back to that of the regen. */
    virtual float getFeedbackGainCompensation() const noexcept { return 1.0f; }

    /** `synced` tells how to read the value of Time 1 and Time 2. */
    void handleParameterChange (Param, float normalisedValue, bool synced) noexcept;

    /** Returns every setting that these connections moved to its own value. */
    void clearModulationValues (const ConnectionList&) noexcept;

    bool isAlgorithmParameter (Param id) const noexcept { return isBetween (id, firstParameter, lastParameter); }

    /** The destinations that this algorithm offers; the first is its default. */
    const std::span<const Param> modTargets;

    // The host's tempo and position, set before each block.
    float secondsPerBeat = 0.5f;
    double beatsPerSample = 120.0 / (60.0 * 48000.0), ppqPosition = 0.0;

protected:
    /** `noteFadeStart` is for the algorithms that crossfade a synced line's new note in. */
    HLVAlgorithm (SharedEngineParts&, Param firstOwn, Param lastOwn, std::span<const Param> offeredTargets,
                  FadeStart noteFadeStart = FadeStart::nextSample) noexcept;

    /** Where a line's glide heads at present, in samples: its set time, at the note that it plays. The algorithms
        that do not glide keep the default. */
    virtual double glideTarget (size_t line) const noexcept { return smoothedDelaySamples[line].getTargetValue(); }

    /** For what modulation does not reach. Runs after the value is stored and before updateDSPForParameter(). */
    virtual void parameterReceived (Param, float normalisedValue) noexcept = 0;

    /** The sample loop. It takes the final class, so that nothing in it is a virtual call. */
    template <auto processFrame, typename Mode>
    forcedinline void forEachFrame (Mode& mode, StereoBlock block, const ModulationBlock& modulation) noexcept
    {
        beginBlock (modulation.connections);

        if (sampleLoopsUseAvx2)
            forEachFrameWithAvx2<processFrame> (mode, block, modulation);
        else
            eachFrame<processFrame> (mode, block, modulation);
    }

    /** A read of the delay buffer, and the sample at the nearest whole delay. Loop writes back the latter, because
        the interpolation lifts the treble a little, which would grow without end.
    */
    struct Echo
    {
        float interpolated, whole;

        Echo operator* (float gain) const noexcept { return { interpolated * gain, whole * gain }; }
        Echo operator+ (Echo other) const noexcept
        {
            return { interpolated + other.interpolated, whole + other.whole };
        }
    };

    /** These two are valid for 0 <= delay <= the buffer's length. */
    forcedinline Echo readBehind (size_t line, double delay) const noexcept
    {
        const auto position = writePosition - delay;
        const auto wrapped = position < 0.0 ? position + bufferLength() : position;
        return { delayReader.readInterpolated (lines[line], wrapped), sampleBehind (line, juce::roundToInt (delay)) };
    }

    float sampleBehind (size_t line, int delay) const noexcept
    {
        const auto index = writePosition - delay;
        return lines[line][index < 0 ? index + bufferLength() : index];
    }

    /** Stores a frame at the write position and moves that on. */
    void writeLines (Frame frame) noexcept
    {
        lines[0][writePosition] = left (frame);
        lines[1][writePosition] = right (frame);

        if (++writePosition == bufferLength())
            writePosition = 0;
    }

    /** A line's time in seconds, taking the given note length if it is synced. */
    float timeInSeconds (size_t line, float beats) const noexcept
    {
        return timeSynced[line] ? secondsPerBeat * beats : delayTimeSeconds[line];
    }

    /** The settle-then-crossfade of a synced line's new note value, for an algorithm that plays the line at both
        notes meanwhile: `played` is the line at its current note, and playIncoming (beats, hasArrived) plays it at the
        incoming one, hasArrived telling that this is the crossfade's last step. Call once per sample and line.
    */
    template <typename Sound, typename PlayIncoming>
    forcedinline Sound crossfadeNewNote (size_t line, Sound played, PlayIncoming&& playIncoming) noexcept
    {
        auto& noteLength = noteLengths[line];

        if (! timeSynced[line] || ! noteLength.advance()) [[likely]]
            return played;

        const auto incoming = playIncoming (noteLength.getIncoming(), noteLength.hasArrived());
        return crossfade (played, incoming, noteLength.getShare());
    }

    /** The note value in beats that a synced line plays, while its change to another settles or is crossfaded. */
    float currentNote (size_t line) const noexcept { return noteLengths[line].getCurrent(); }

    /** A new note's delay in samples, from which the line's glide goes on once its crossfade has arrived. */
    double handOverGlide (size_t line, double incomingDelay, bool hasArrived) noexcept
    {
        if (hasArrived)
            smoothedDelaySamples[line].setCurrentAndTargetValue (incomingDelay);

        return incomingDelay;
    }

    /** The next step of a line's half-second glide towards a delay in samples. */
    double glideTowards (size_t line, double delay) noexcept
    {
        smoothedDelaySamples[line].setTargetValue (delay);
        return smoothedDelaySamples[line].getNextValue();
    }

    double limitedDelay (double samples, double shortest) const noexcept
    {
        return std::min (std::max (samples, shortest), (double) bufferLength());
    }

    int bufferLength() const noexcept { return delayReader.bufferLength; }

    static constexpr bool isTime (Param id) noexcept { return id == Param::time1 || id == Param::time2; }
    static constexpr size_t lineOf (Param id, Param ofLine0 = Param::time1) noexcept
    {
        return (size_t) id - (size_t) ofLine0;
    }
    static constexpr float cubed (float x) noexcept { return x * x * x; }

    template <typename Value>
    using PerLine = std::array<Value, numLines>;

    HLVRegen& regen;
    HLVDiffuser& diffuser;
    CutFilters cutFilters;

    PerLine<float*> lines {}; // the delay buffer's channels, valid inside forEachFrame()
    BufferReader delayReader;
    int writePosition = 0;
    double sampleRate = 48000.0;

    PerLine<bool> timeSynced {};
    PerLine<float> delayTimeSeconds { 0.1f, 0.1f }, delayTimeBeats {};
    // What modulation adds to a line's time in Stereo, Multi-Tap and Multi-Head. Reverse has a factor instead.
    PerLine<float> timeModulationSeconds {};
    PerLine<BetterSmoothedValue<double>> smoothedDelaySamples;

    // Stereo, Multi-Tap and Multi-Head crossfade a synced line's new note in; the others follow it at once.
    PerLine<SettledChange<float>> noteLengths;

    bool loopEnabled = false;
    BetterSmoothedValue<float> loopRamp, crossfeedRamp;

private:
    void beginBlock (const ConnectionList&) noexcept;

    /** The same loop, compiled for AVX2 with all that it inlines. */
    template <auto processFrame, typename Mode>
    HLV_WITH_AVX2 void forEachFrameWithAvx2 (Mode& mode, StereoBlock block, const ModulationBlock& modulation) noexcept
    {
        eachFrame<processFrame> (mode, block, modulation);
    }

    template <auto processFrame, typename Mode>
    forcedinline void eachFrame (Mode& mode, StereoBlock block, const ModulationBlock& modulation) noexcept
    {
        for (int i = 0; i < block.numSamples; ++i)
        {
            for (const auto& connection : ownConnections)
                doModulation (mode, connection.destination, modulation.amount (connection, i));

            block.set (i, (mode.*processFrame) (block.get (i)));
        }
    }

    template <typename Mode>
    forcedinline void doModulation (Mode& mode, Param destination, float amount) noexcept
    {
        // Every destination has saturated long before this, and the powers taken of an amount stay finite.
        amount = std::clamp (amount, -32.0f, 32.0f);

        if (destination == Param::regen || destination == Param::regenBalance)
        {
            (destination == Param::regen ? regen.amountModulation : regen.balanceModulation) = amount;
            regen.update();
        }
        else if (HLVDiffuser::isDiffuserParameter (destination))
        {
            diffuser.setModulation (destination, amount);
        }
        else
        {
            modulationValues[destination] = amount;
            mode.updateDSPForParameter (destination);
        }
    }

    juce::AudioBuffer<float>& delayBuffer;
    const Param firstParameter, lastParameter;
    ConnectionList ownConnections;
};
