/*
 * Drives the plug-in instance that the benchmarks measure. The constructor prepares it at 48 kHz,
 * makeBusy and addTheRest load it with work, and play sends one turn of input through it block by
 * block and returns the processor time spent.
 */
#include "bench/Player.h"

#include "bench/Figures.h"

Player::Player (int blockLength) : Rig (Start::withBank)
{
    buffer.clear();
    prepare (48000.0, blockLength);
}

// The same values are written whichever algorithm is chosen, so two busy instances differ only in
// Param::algorithm.
void Player::makeBusy (Algorithm algorithm)
{
    // clang-format off
    set ({ { Param::algorithm,           (float) algorithm },
           { Param::time1,               0.18f },
           { Param::time2,               0.23f },
           { Param::regen,               60.0f },
           { Param::diffuserMix,         60.0f },
           { Param::lfo1Rate,            0.4f },
           { Param::lfo2Rate,            0.3f },
           { Param::envelopeAttack,      10.0f },
           { Param::envelopeDecay,       200.0f },
           { Param::stereoSaturation,    40.0f },
           { Param::stereoCrossfeed,     30.0f },
           { Param::reverseSmoothing,    40.0f },
           { Param::varispeedSpeed1,     1.5f },
           { Param::varispeedSpeed2,     -0.5f },
           { Param::multiHeadSpeed,      1.5f },
           { Param::granularPitch,       7.0f },
           { Param::granularPitchRandom, 0.3f },
           { Param::granularScatter,     80.0f } });
    // clang-format on

    processor.setModGain (ModSource::lfo1, Param::time1, 0.3f);
    processor.setModGain (ModSource::envelope, Param::outputLevel, -0.3f);
}

void Player::addTheRest()
{
    set ({ { Param::multiTapCount1, (float) maxTaps }, { Param::multiTapCount2, (float) maxTaps } });

    // None of these six targets is among the two that makeBusy connects, so calling both gives 2 +
    // 6 = 8 connections.
    processor.setModGain (ModSource::lfo2, Param::time2, 0.3f);
    processor.setModGain (ModSource::envelope, Param::regen, -0.2f);
    processor.setModGain (ModSource::lfo2, Param::mix, 0.2f);
    processor.setModGain (ModSource::lfo1, Param::multiTapHighCut, 0.2f);
    processor.setModGain (ModSource::lfo2, Param::diffuserSize, 0.1f);
    processor.setModGain (ModSource::lfo1, Param::delay1Pan, 0.5f);
}

double Player::play (const Audio& input)
{
    for (int channel : { 0, 1 })
        buffer.copyFrom (channel, 0, input[channel].data(), framesPerTurn);

    // Read after the copying, so that only the processing is counted.
    const auto start = threadSeconds();

    // blockSize must divide framesPerTurn, or the last block would reach past the buffer: 2048
    // frames make 4 blocks of 512, or 64 of 32.
    for (int frame = 0; frame < framesPerTurn; frame += blockSize)
    {
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), frame, blockSize);
        process (block);
    }

    return threadSeconds() - start;
}
