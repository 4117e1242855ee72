// What the audio thread pays. Two instances that are compared take short turns, so that both meet the same machine.

#include "bench/Figures.h"
#include "bench/Player.h"

namespace
{
using SetUp = std::function<void (Player&)>;

/** The yardstick of the cost figures: a plain tape echo, which is no part of the plug-in, so that only a change of the
    plug-in moves a figure. It plays in turns with the instance, so that a busy machine slows both alike.
*/
class ReferenceEcho
{
public:
    /** Returns the processor time that a turn took, in seconds. */
    double play (const Audio& input)
    {
        const auto start = threadSeconds();

        for (int frame = 0; frame < Player::framesPerTurn; ++frame)
        {
            // A delay of a quarter second that wanders by a millisecond, read between its samples.
            if ((phase += wanderPerFrame) > juce::MathConstants<float>::twoPi)
                phase -= juce::MathConstants<float>::twoPi;

            const auto delay = 12000.0f + 48.0f * std::sin (phase);
            const auto whole = (int) delay;
            const auto t = delay - (float) whole;

            for (size_t channel = 0; channel < 2; ++channel)
            {
                auto& line = lines[channel];
                const auto at = [&] (int behind) { return line[(size_t) ((write - behind) & (length - 1))]; };
                const auto a = at (whole - 1), b = at (whole), c = at (whole + 1), d = at (whole + 2);
                const auto delayed =
                    b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
                toned[channel] += 0.3f * (delayed - toned[channel]);

                const auto dry = input[(int) channel][(size_t) frame];
                line[(size_t) write] = dry + std::tanh (0.6f * toned[channel]);
                output[channel] += delayed; // kept, so that nothing above can be left out
            }

            write = (write + 1) & (length - 1);
        }

        return threadSeconds() - start;
    }

    std::array<float, 2> output {};

private:
    static constexpr int length = 1 << 14;
    static constexpr float wanderPerFrame = 0.5f * juce::MathConstants<float>::twoPi / 48000.0f;
    std::array<std::vector<float>, 2> lines { std::vector<float> (length), std::vector<float> (length) };
    std::array<float, 2> toned {};
    float phase = 0.0f;
    int write = 0;
};

/** Plays until every ramp has settled and the echoes have built up. */
void warmUp (Player& player, const SetUp& setUp)
{
    setUp (player);

    for (int frames = 0; frames < player.samples (2.0); frames += Player::framesPerTurn)
        player.playNoise();
}

/** As a multiple of the reference echo's cost, the median of the turns' ratios. */
void costPerFrame (benchmark::State& state, const SetUp& setUp)
{
    Player player;
    warmUp (player, setUp);
    ReferenceEcho reference;
    const auto noise = Audio::noise (Player::framesPerTurn);
    std::vector<double> ratios;
    auto seconds = 0.0;

    for (auto _ : state)
    {
        const auto referenceSeconds = reference.play (noise), playerSeconds = player.playNoise();
        ratios.push_back (playerSeconds / referenceSeconds);
        seconds += playerSeconds;
    }

    benchmark::DoNotOptimize (reference.output);
    std::sort (ratios.begin(), ratios.end());
    const auto perFrame = seconds / (double) (state.iterations() * Player::framesPerTurn);
    report (state, ratios[ratios.size() / 2], "x reference",
            juce::String::formatted ("%.0f ns per frame, %.2f %% of a core at 48 kHz", 1.0e9 * perFrame,
                                     100.0 * perFrame * player.sampleRate));
}

void shortBlocks (benchmark::State& state, const SetUp& setUp)
{
    Player withShort (32), withLong (512);
    warmUp (withShort, setUp);
    warmUp (withLong, setUp);
    auto shortSeconds = 0.0, longSeconds = 0.0;

    for (auto _ : state)
    {
        shortSeconds += withShort.playNoise();
        longSeconds += withLong.playNoise();
    }

    report (state, shortSeconds / longSeconds, "x blocks of 512", Target { 1.5, true });
}

/** The echoes are so short that within one iteration the tail sinks through the denormal numbers. The figure is the
    median of the iterations' ratios, and the fading and the playing instance take turns in either order, so that
    neither meets the machine's changes alone.

    Silence costs what a signal does, so the figure sits at 1 itself: 0.94 to 1.00. Its target leaves it a quarter of
    room, which the fault that it is there to catch does not fit in: without the flush of denormal numbers, the tail
    costs 1.8 to 2.2 times the signal. */
void decayingTail (benchmark::State& state, const SetUp& setUp)
{
    Player fading, playing;
    std::vector<double> ratios;

    for (auto* player : { &fading, &playing })
    {
        setUp (*player);
        player->set ({ { Param::regen, 25.0f }, { Param::diffuserSize, 0.0f } });
        player->setTime (0.03f);
        warmUp (*player, [] (Player&) {});
    }

    for (auto _ : state)
    {
        auto tailSeconds = 0.0, signalSeconds = 0.0;
        fading.playNoise();

        for (int turn = 0, frames = 0; frames < fading.samples (20.0); ++turn, frames += Player::framesPerTurn)
        {
            if (turn % 2 == 0)
                tailSeconds += fading.playSilence();

            signalSeconds += playing.playNoise();

            if (turn % 2 != 0)
                tailSeconds += fading.playSilence();
        }

        ratios.push_back (tailSeconds / signalSeconds);
    }

    std::sort (ratios.begin(), ratios.end());
    report (
        state, ratios[ratios.size() / 2], "x signal", Target { 1.25, true },
        juce::String::formatted ("of %d iterations, %.2f to %.2f", (int) ratios.size(), ratios.front(), ratios.back()));
}

/** Iterations 0 leaves their number to the benchmark library. */
void registerForEverySound (const std::string& name, void (*measure) (benchmark::State&, const SetUp&),
                            int iterations = 0)
{
    const auto add = [&] (const char* sound, SetUp setUp)
    {
        auto* benchmark = benchmark::RegisterBenchmark ((name + "/" + sound).c_str(), measure, setUp);

        if (iterations > 0)
            benchmark->Iterations (iterations);
    };

    add ("asLoaded", [] (Player&) {});

    for (size_t i = 0; i < algorithmNames.size(); ++i)
        add (algorithmNames[i], [i] (Player& player) { player.makeBusy ((Algorithm) i); });

    add ("32Taps8Connections",
         [] (Player& player)
         {
             player.makeBusy (Algorithm::multiTap);
             player.addTheRest();
         });
}

[[maybe_unused]] const auto registered = []
{
    registerForEverySound ("cost", costPerFrame);
    registerForEverySound ("blocksOf32", shortBlocks);
    registerForEverySound ("tail", decayingTail, 5);
    return true;
}();
} // namespace
