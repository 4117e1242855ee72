#pragma once

#include "support/Rig.h"

constexpr std::array<const char*, numAlgorithms> algorithmNames { "stereo",   "reverse",   "varispeed",
                                                                  "multiTap", "multiHead", "granular" };

/** A new instance at 48 kHz that is fed noise or silence. */
class Player : public Rig
{
public:
    /** As the plug-in starts. */
    explicit Player (int blockLength = 512);

    /** The algorithm at work, with feedback, the diffuser and two connections. */
    void makeBusy (Algorithm);

    /** Brings the connections up to eight and, for Multi-Tap, the taps to 32. */
    void addTheRest();

    static constexpr int framesPerTurn = 2048;

    /** Both return the processor time that a turn took, in seconds. */
    double playNoise() { return play (noise); }
    double playSilence() { return play (silence); }

private:
    double play (const Audio&);

    const Audio noise = Audio::noise (framesPerTurn), silence { framesPerTurn };
    juce::AudioBuffer<float> buffer { processor.getTotalNumInputChannels(), framesPerTurn };
};
