/*
 * Renders test signals through each delay algorithm and measures the output: impulses and clicks
 * give echo times, steady tones give pitch, and noise or sums of squares give levels and
 * leftovers. A case builds its own PlainEcho from an algorithm, a delay time and extra settings,
 * settles it where a moving parameter would blur the result, and then renders. A rig carries its
 * sound and its position from one render to the next, so successive calls form one stream and
 * their order is part of the test.
 */
#include "support/PlainEcho.h"

#include <gmock/gmock.h>

// What makes each algorithm itself. Positions are in samples at 48 kHz; the filters add up to one to each pass.

namespace
{
// At 48 kHz this is 480 Hz, with a period of 100 samples.
constexpr auto tone = 1.0 / 100.0; // cycles per sample

double pitchRatio (PlainEcho& rig, int channel = 0)
{
    // The measurement skips the first of three seconds, so the echo has begun. A frequency has no
    // sign, so a head that plays backwards shows the size of its speed.
    return rig.settleAndRender (Audio::sine (144000, tone)).frequency (channel, 48000) / tone;
}

/** Where the signal rises above the threshold after a quiet stretch. */
std::vector<int> onsets (const std::vector<float>& samples)
{
    constexpr auto quietLength = 200;
    std::vector<int> found;

    // The quiet stretch is counted from the last loud sample and not from the last onset, so a
    // long sound counts once. The exchange runs only for loud samples, and the start value of -201
    // lets a sound at position 0 count.
    for (int i = 0, lastLoud = -quietLength - 1; i < (int) samples.size(); ++i)
        if (std::abs (samples[(size_t) i]) > 0.01f && i - std::exchange (lastLoud, i) > quietLength)
            found.push_back (i);

    return found;
}
} // namespace

TEST (StereoDelay, SpreadMovesTheLinesApart)
{
    PlainEcho rig (Algorithm::stereo, 0.25f, { { Param::stereoSpread, 100 } });
    const auto response = rig.impulseResponse (0.5);

    EXPECT_NEAR (response.peakPosition (0), 14400, 1);
    EXPECT_NEAR (response.peakPosition (1), 9600, 1);
    EXPECT_NEAR (rig.processor.getDelayTime (0), 0.3f, 1.0e-6f);
    EXPECT_NEAR (rig.processor.getDelayTime (1), 0.2f, 1.0e-6f);
}

TEST (StereoDelay, ANoteValueFollowsTheTempoAndChangesWithoutAGlide)
{
    PlainEcho rig (Algorithm::stereo, 0.1f, { { Param::sync1, 1 }, { Param::time1, quarterNote } });
    // At 90 beats a minute a quarter note lasts 60 / 90 s, or 32000 samples, and a sixteenth a
    // fourth of that, 8000.
    rig.bpm = 90.0;
    EXPECT_NEAR (rig.impulseResponse (1.0).peakPosition (0), 32000, 1);

    rig.set (Param::time1, sixteenthNote);
    // Only 51 ms pass between the change and the impulse, without settling, so a delay that glided
    // to its new time would still be off.
    rig.renderSilence (0.051);
    EXPECT_NEAR (rig.render (Audio::impulse (48000)).peakPosition (0), 8000, 1);
}

TEST (StereoDelay, CrossfeedPlaysPingPongAtTheRegensLevel)
{
    PlainEcho rig (Algorithm::stereo, 0.1f, { { Param::regen, 50 }, { Param::stereoCrossfeed, 100 } });
    auto input = Audio::sine (2400, tone, 0.01f).followedBy (Audio (20000));
    // Only the left line is fed, so sound on the right can come only from the crossfeed.
    std::ranges::fill (input[1], 0.0f);
    const auto output = rig.settleAndRender (input);
    // Echo number n starts at n times 4800 samples and lasts as long as the burst, 2400. The
    // echoes alternate left, right, left.
    const auto echo = [&] (int channel, int number)
    { return output.rms (channel, 4800 * number, 4800 * number + 2400); };

    EXPECT_NEAR (echo (0, 1) / input.rms (0, 0, 2400), 1.0 / 0.74, 0.01);
    EXPECT_NEAR (echo (1, 2) / echo (0, 1), 0.75, 0.01);
    EXPECT_NEAR (echo (0, 3) / echo (1, 2), 0.75, 0.01);
    // The sides that should be silent: right at the first echo, left at the second.
    EXPECT_LT (echo (1, 1) + echo (0, 2), 1.0e-4);
}

// Within a frame the left line comes first, so it takes the right one's previous sample, and the right one the left
// one's present sample.
TEST (Crossfeed, ReachesTheLeftLineASampleLaterThanTheRight)
{
    for (const auto& [algorithm, crossfeed] :
         { std::pair { Algorithm::stereo, Param::stereoCrossfeed }, { Algorithm::multiTap, Param::multiTapCrossfeed } })
    {
        PlainEcho rig (algorithm, 0.1f, { { Param::regen, 50 }, { crossfeed, 100 } });
        // One tap on each side leaves a single peak per pass to look for.
        rig.set ({ { Param::multiTapCount1, 1 }, { Param::multiTapCount2, 1 } });
        auto input = Audio::impulse (16000);
        std::ranges::fill (input[1], 0.0f);
        const auto output = rig.settleAndRender (input);

        const auto first = output.peakPosition (0, 0, 7200), across = output.peakPosition (1);
        // The search ranges separate the left line's two echoes. If the first came at 4800 and the
        // right one's at 9600, the way back would have to end at 14401.
        EXPECT_EQ (output.peakPosition (0, 12000) - across, across - first + 1) << (int) algorithm;
    }
}

TEST (StereoDelay, IsNeverShorterThanAMillisecond)
{
    // The spread of -80 takes 40 ms from the left line's 30 ms. The result would be negative, so
    // the line stops at 1 ms, which is 48 samples.
    PlainEcho rig (Algorithm::stereo, 0.03f, { { Param::stereoSpread, -80 } });
    EXPECT_NEAR (rig.impulseResponse (0.1).peakPosition (0), 48, 1);
}

TEST (Diffuser, SizeAndRateAreInSecondsAtAnySampleRate)
{
    // Without diffusion the five stages are plain delays, which the sweep moves.
    const auto echoTime = [] (double sampleRate, float depth)
    {
        PlainEcho rig (Algorithm::stereo, 0.1f, { { Param::diffuserMix, 100 }, { Param::diffuserDiffusion, 0 } });
        rig.set ({ { Param::diffuserSize, 100 }, { Param::diffuserModDepth, depth }, { Param::diffuserModRate, 2 } });
        // Prepared again after the settings, so the times in seconds have to be converted at the
        // new rate.
        rig.prepare (sampleRate);
        return rig.impulseResponse (0.5).peakPosition (0) / sampleRate;
    };

    // At full size a stage lasts 20 ms, so the five add 0.1 s. The second check has the sweep at
    // full depth, and dividing by the sample rate makes the two results comparable in seconds.
    EXPECT_NEAR (echoTime (96000.0, 0), 0.1 + 5 * 0.02, 5.0e-5);
    EXPECT_NEAR (echoTime (96000.0, 100), echoTime (48000.0, 100), 5.0e-5);
}

// Its stages are all-passes: they smear an echo out in time and leave its energy as it was.
TEST (Diffuser, SmearsAnEchoAndKeepsItsEnergy)
{
    const auto echo = [] (float mix)
    {
        PlainEcho rig (Algorithm::stereo, 0.1f, { { Param::diffuserMix, mix }, { Param::diffuserDiffusion, 100 } });
        rig.set ({ { Param::diffuserSize, 0 }, { Param::diffuserModDepth, 0 } }); // stages of 24 samples each
        return rig.impulseResponse (0.5);
    };
    const auto plain = echo (0), diffused = echo (100);

    // A lower peak alone could come from a mere loss of level, so the level over the whole
    // response is compared too.
    EXPECT_LT (diffused.peak(), plain.peak() * 0.7f);
    EXPECT_NEAR (diffused.rms (0) / plain.rms (0), 1.0, 1.0e-3);
}

//==============================================================================
namespace
{
constexpr auto reversedClick = 0.147f; // a click of 0.25 behind the high cut

Rig::Settings syncedTo (float note1, float note2)
{
    return { { Param::sync1, 1 }, { Param::sync2, 1 }, { Param::time1, note1 }, { Param::time2, note2 } };
}
} // namespace

TEST (ReverseDelay, PlaysANoteBackwards)
{
    PlainEcho rig (Algorithm::reverse, 0.1f, syncedTo (quarterNote, quarterNote));
    Audio input (48000);
    input[0][4000] = 0.1f;
    input[0][16000] = 0.4f;
    const auto output = rig.settleAndRender (input);

    // Mirrored around the note boundary at 24000.
    EXPECT_NEAR (output.peakPosition (0, 24000, 38000), 32000, 1);
    // The earlier click comes back later: 4000 lies 20000 before the boundary and is heard 20000
    // after it, while 16000 lies 8000 before it and is heard at 32000.
    EXPECT_NEAR (output.peakPosition (0, 38000), 44000, 1);
    // The input clicks of 0.4 and 0.1 must keep their ratio of 4.
    EXPECT_NEAR (output.rms (0, 31000, 33000) / output.rms (0, 43000, 45000), 4.0, 0.1);
}

TEST (ReverseDelay, StartsOneSegmentPerNoteWhateverTheBlockSize)
{
    Audio clicks (192000);

    // The clicks sit in the middle of each eighth note, so mirroring puts them on the same grid
    // again. Of an eighth, 6000 goes to 18000; of a quarter, 6000 goes to 42000 and 18000 to
    // 30000.
    for (size_t i = 6000; i < 192000; i += 12000)
        clicks[0][i] = clicks[1][i] = 0.25f;

    for (const auto blockSize : { 1, 64, 480, 512, 4096 })
    {
        PlainEcho rig (Algorithm::reverse, 0.1f, syncedTo (eighthNote, quarterNote));
        rig.prepare (48000.0, blockSize);
        const auto output = rig.settleAndRender (clicks);

        for (int channel : { 0, 1 })
            for (size_t at = 30000; at < 192000; at += 12000)
                ASSERT_NEAR (output[channel][at], reversedClick, 0.01f) << "blocks of " << blockSize << ", at " << at;
    }
}

TEST (ReverseDelay, AHostLoopRepeatsItsSegmentOncePerPass)
{
    PlainEcho rig (Algorithm::reverse, 0.1f, syncedTo (quarterNote, quarterNote));
    Audio pass (24000);
    pass[0][12000] = 0.25f;
    // Fills the first segment. The click is in the middle of the pass, so it keeps its position
    // when played backwards.
    rig.settleAndRender (pass);

    for (int i = 0; i < 3; ++i)
    {
        // Sends the position back to the same beat before every pass, as a looping host does. Each
        // pass must then play the one before it, reversed, once.
        rig.ppq = 2.0;
        EXPECT_NEAR (rig.render (pass)[0][12000], reversedClick, 0.01f);
    }
}

TEST (ReverseDelay, ASyncedLineLeavesAFreeOneAlone)
{
    PlainEcho free (Algorithm::reverse, 0.17f), halfSynced (Algorithm::reverse, 0.17f, { { Param::sync2, 1 } });
    // The two outputs must be equal to the last bit, so syncing the second line may not touch the
    // first at all.
    EXPECT_TRUE (free.render (Audio::noise (96000))[0] == halfSynced.render (Audio::noise (96000))[0]);
}

//==============================================================================
TEST (DualDeltaDelay, EachHeadPlaysAtItsQuantisedSpeed)
{
    // The order is that of the channels, as the channel number picks the entry again below.
    const Rig::Settings speeds { { Param::varispeedSpeed1, 1.4f }, { Param::varispeedSpeed2, -0.6f } };

    for (const auto& [mode, channel, ratio] :
         { std::tuple { 0, 0, 1.4 }, { 0, 1, 0.6 }, { 2, 0, 1.498 }, { 3, 1, 0.5 } })
    {
        PlainEcho rig (Algorithm::varispeed, 0.5f, speeds);
        rig.set (Param::varispeedQuantize, (float) mode);
        EXPECT_NEAR (pitchRatio (rig, channel), ratio, 0.02);
        EXPECT_NEAR (std::abs (rig.processor.getQuantizedSpeedOrPitch (speeds[(size_t) channel].first)), ratio, 0.001);
    }
}

TEST (DualDeltaDelay, TheLastTimeSetWins)
{
    PlainEcho rig (Algorithm::varispeed, 0.1f), longer (Algorithm::varispeed, 0.2f);
    rig.settle();
    const auto state = rig.saveState();
    // No audio is rendered between the two loads, so the 0.2 s may leave no trace: the echo has to
    // come at 0.1 s, or 4800 samples.
    rig.loadState (longer.saveState());
    rig.loadState (state);

    EXPECT_NEAR (rig.impulseResponse (0.5).peakPosition (0), 4800, 1);
}

TEST (DualDeltaDelay, RandomJumblesTheEcho)
{
    PlainEcho plain (Algorithm::varispeed), random (Algorithm::varispeed, 0.1f, { { Param::varispeedRandom, 100 } });
    // Both rigs get the same noise, so a difference between the outputs is the work of the random
    // setting.
    const auto input = Audio::noise (48000), straight = plain.settleAndRender (input),
               jumbled = random.settleAndRender (input);

    EXPECT_GT (straight.residualDb (jumbled), 0.0);
    EXPECT_NEAR (jumbled.rms (0, 9600) / straight.rms (0, 9600), 0.82, 0.05); // the segments' fades take the rest
}

//==============================================================================
TEST (MultiTapDelay, TapsAreEvenlySpacedAtTheirLevels)
{
    PlainEcho rig (Algorithm::multiTap, 0.4f, { { Param::multiTapCount1, 4 }, { Param::multiTapCount2, 16 } });
    // A tap is heard at the square root of its level, so 0.25 comes out as 0.5. The first tap is
    // set to 1, as the others are measured against it.
    rig.set ({ { tapLevel (0, 0), 1 }, { tapLevel (0, 1), 0 }, { tapLevel (0, 2), 0.25f } });
    const auto response = rig.impulseResponse (0.5);
    const auto level = [&] (int at) { return response.rms (0, at - 50, at + 50) / response.rms (0, 4750, 4850); };

    EXPECT_NEAR (response.peakPosition (0), 4800, 1);
    EXPECT_NEAR (level (9600), 0.0, 0.01);
    EXPECT_NEAR (level (14400), 0.5, 0.02);
    EXPECT_NEAR (level (19200), 0.707, 0.02);

    // Sixteen taps in 19200 samples lie 1200 apart, well over the quiet stretch of 200 that
    // onsets() needs to tell them apart.
    const auto taps = onsets (response[1]);
    ASSERT_EQ (taps.size(), 16u);

    for (size_t tap = 0; tap < taps.size(); ++tap)
        EXPECT_NEAR (taps[tap], 1200.0 * double (tap + 1), 1);
}

TEST (MultiTapDelay, ATapCountThatDoesNotStandIsNeverHeard)
{
    PlainEcho steady (Algorithm::multiTap), nudged (Algorithm::multiTap);
    steady.render (Audio::noise (48000));
    nudged.render (Audio::noise (48000));

    // The count is 3 for 20 ms and then 2 for another 60. Every block must match the untouched rig
    // exactly, so even a faint start of a fade would fail.
    for (const auto count : { 3.0f, 2.0f, 2.0f, 2.0f })
    {
        nudged.set (Param::multiTapCount1, count);
        EXPECT_TRUE (steady.renderSilence (0.02)[0] == nudged.renderSilence (0.02)[0]);
    }
}

//==============================================================================
// At rest the first head is half the loop behind the write position, and the fourth a whole loop, where its window
// has closed: it is silent until the heads move.
TEST (MultiHeadDelay, HeadsAreAQuarterOfTheLoopApart)
{
    PlainEcho rig (Algorithm::multiHead, 0.4f, { { Param::multiHeadHeads, 4 }, { Param::multiHeadWindow, 1 } });
    const auto heads = onsets (rig.impulseResponse (0.5)[0]);

    // Three onsets from four heads, at 4800, 9600 and 14400.
    ASSERT_EQ (heads.size(), 3u);

    for (size_t head = 0; head < heads.size(); ++head)
        EXPECT_NEAR (heads[head], 4800 * int (head + 1), 2);

    float phase1 = 0.0f, phase2 = 0.0f;
    rig.processor.getMultiHeadReadout (phase1, phase2);
    // The readout is a share of the loop: half of 19200 samples is 9600, where the second onset
    // lies.
    EXPECT_NEAR (heads[1], phase1 * 19200.0f, 2);
}

TEST (MultiHeadDelay, SpeedTransposes)
{
    // A speed of -1 is expected at a ratio of 1, as the measured frequency does not tell the
    // direction.
    for (const auto speed : { 2.0f, 0.5f, -1.0f })
    {
        PlainEcho rig (Algorithm::multiHead, 0.5f, { { Param::multiHeadSpeed, speed } });
        EXPECT_NEAR (pitchRatio (rig), std::abs (speed), 0.02);
    }
}

// The loop of 0.2 s holds 9600 samples, about 96.5 cycles of the tone, so its end and its start do
// not meet in phase and a bare jump between them would be heard as a click.
TEST (MultiHeadDelay, PlaysItsLoopWithoutAJumpAtItsEnd)
{
    // Each head passes the end of the loop every 0.4 s or sooner. What a longer loop left beyond the end is silence
    // or out of step with the tone, whose cycles do not fill the loop evenly.
    constexpr auto unevenTone = 1.0 / 99.5;

    for (const auto speed : { 0.5f, 1.5f, -1.0f })
    {
        for (const auto heads : { 1.0f, 4.0f })
        {
            for (const auto shrunk : { false, true })
            {
                SCOPED_TRACE (testing::Message() << "speed " << speed << ", heads " << heads << ", shrunk " << shrunk);
                PlainEcho rig (Algorithm::multiHead, shrunk ? 0.5f : 0.2f,
                               { { Param::multiHeadSpeed, speed }, { Param::multiHeadHeads, heads } });
                // With no noise to render this only settles the rig. In the shrunk case it fills a
                // loop of 0.5 s, of which 0.3 s then lie beyond the new end.
                rig.settleAndRender (Audio::noise (shrunk ? 48000 : 0));
                rig.setTime (0.2f);

                // The loop settles in the first second.
                const auto output = rig.render (Audio::sine (144000, unevenTone, 0.1f));
                // Silence has no clicks either, so the output has to be shown to carry the tone
                // first.
                EXPECT_GT (output.rms (0, 48000), 0.03);

                for (int channel : { 0, 1 })
                    EXPECT_THAT (output.clicks (channel, 48000), testing::IsEmpty());
            }
        }
    }
}

TEST (MultiHeadDelay, FallsSilentAfterItsLoopHasShrunkOverSound)
{
    PlainEcho rig (Algorithm::multiHead, 0.5f, { { Param::multiHeadSpeed, 0.75f }, { Param::multiHeadHeads, 4 } });
    rig.settleAndRender (Audio::noise (48000));
    rig.setTime (0.2f);
    // The loop is filled again at its new length, so the silence that follows has to clear that
    // sound, and what the longer loop left behind must not come back.
    rig.render (Audio::noise (48000));
    rig.renderSilence (1.5);

    EXPECT_LT (rig.renderSilence (2.0).peak(), 1.0e-5f);
}

TEST (MultiHeadDelay, AShorterTimeDoesNotMakeAHeldLoopHowl)
{
    PlainEcho rig (Algorithm::multiHead, 0.5f, { { Param::loop, 1 } });
    // The level is measured after the noise has ended, when only the held loop is playing.
    const auto held = rig.settleAndRender (Audio::noise (24000, 0.02f).followedBy (Audio (48000))).rms (0, 24000);

    rig.setTime (0.499f);
    rig.render (Audio::noise (24000, 0.02f, 2));
    // The second noise is unlike the first, so their powers add: twice the power is a level of
    // about 1.41. Sound that built up over the passes would go beyond it.
    EXPECT_NEAR (rig.renderSilence (1.0).rms (0) / held, std::sqrt (2.0), 0.15); // two layers of noise
}

//==============================================================================
TEST (GranularDelay, PitchTransposesAndQuantises)
{
    for (const auto& [pitch, mode, ratio] :
         { std::tuple { 12.0f, 0.0f, 2.0 }, { -5.0f, 0.0f, 0.749 }, { -6.0f, 3.0f, 0.5 } })
    {
        PlainEcho rig (Algorithm::granular, 0.1f,
                       { { Param::granularPitch, pitch }, { Param::granularQuantize, mode } });
        rig.set (Param::granularSize, 0.25f);
        EXPECT_NEAR (pitchRatio (rig), ratio, 0.02);
        // The same ratio in semitones: 12 times log2 of 0.5 is -12.
        EXPECT_NEAR (rig.processor.getQuantizedSpeedOrPitch (Param::granularPitch), 12.0 * std::log2 (ratio), 0.01);
    }
}

TEST (GranularDelay, AGrainStartsEveryHalfPeriod)
{
    // An octave up, a grain gains half a period on the next, so several play one blip, a quarter of a period apart.
    for (const auto size : { 0.1f, 0.04f })
    {
        PlainEcho rig (Algorithm::granular, 0.2f, { { Param::granularPitch, 12 }, { Param::granularSize, size } });
        const auto repeats = onsets (rig.settleAndRender (Audio::sine (40, 0.05).followedBy (Audio (24000)))[0]);

        // The gap is taken between the second and the third onset, so three are needed. It is 1200
        // samples for a size of 0.1 s and 480 for 0.04 s, both longer than the quiet stretch that
        // onsets() asks for.
        ASSERT_GE (repeats.size(), 3u);
        EXPECT_NEAR (repeats[2] - repeats[1], rig.samples (size / 4), 4);
    }
}

// Two grains in opposite phase: a window of sin^2 makes their crossfade a whole cosine, of half the energy.
TEST (GranularDelay, TheGrainsAreWindowedBySineSquared)
{
    // An octave up, the grain that starts half a period later reads 2424 samples behind: 50.5 cycles of the tone.
    PlainEcho rig (Algorithm::granular, 0.2f, { { Param::granularPitch, 12 }, { Param::granularSize, 0.101f } });
    const auto input = Audio::sine (96000, 1.0 / 48);
    const auto output = rig.settleAndRender (input);

    // In opposite phase the grains subtract: sin^2 - cos^2 is a cosine, whose mean square is a
    // half, so the level falls to about 0.707. Windows of another shape would miss this narrow
    // tolerance.
    EXPECT_NEAR (output.rms (0, 24000) / input.rms (0, 24000), std::sqrt (0.5), 0.005);
}

TEST (GranularDelay, StartsAsAPlainDelayAtAnySampleRate)
{
    PlainEcho rig (Algorithm::granular, 0.5f, { { Param::regen, 80 }, { Param::granularSize, 1 } });
    rig.prepare (96000.0);
    // Rendered right after preparing, without settling, since the start itself is under test.
    const auto response = rig.render (Audio::impulse (72000));

    // Exactly zero, so no grain may sound before the delay of 0.5 s, which is 48000 samples at
    // this rate.
    EXPECT_EQ (response.rms (0, 0, 47990), 0.0);
    EXPECT_NEAR (response.peakPosition (0), 48000, 2);
}

TEST (GranularDelay, ScatterIsInMillisecondsAtAnySampleRate)
{
    PlainEcho rig (Algorithm::granular, 0.1f, { { Param::granularScatter, 400 }, { Param::granularSize, 0.005f } });
    rig.prepare (96000.0);
    rig.settleAndRender (Audio::noise (96000));
    const auto tail = rig.renderSilence (0.7);

    // Delay and scatter reach 0.1 + 0.4 = 0.5 s at most. Sound around 0.4 s shows that the scatter
    // gets that far at 96 kHz; counted in samples of 48 kHz it would end at 0.3 s. Past 0.55 s
    // next to nothing may be left.
    EXPECT_GT (tail.rms (0, rig.samples (0.35), rig.samples (0.45)), 0.005);
    EXPECT_LT (tail.rms (0, rig.samples (0.55)), 0.001);
}

TEST (GranularDelay, AFastGrainNeverOvertakesTheWritePosition)
{
    PlainEcho rig (Algorithm::granular, 0.3f, { { Param::granularPitch, 12 }, { Param::granularSize, 0.3f } });
    // Holds the delay short, while grains an octave up read twice as fast as the line is written
    // and so close in on the write position.
    rig.modulateSteadily (Param::time1, -1.0f);
    rig.render (Audio::noise (rig.samples (4.0)));
    rig.renderSilence (6.5); // just ahead of the write position lies that noise, ten seconds old

    // A grain that ran past the write position would read the oldest sound in the line, so the
    // noise would be heard again here.
    EXPECT_LT (rig.renderSilence (2.0).peak(), 1.0e-4f);
}
