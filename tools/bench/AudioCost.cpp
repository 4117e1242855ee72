// What the audio thread pays. Two instances that are compared take short turns, so that both meet the same machine.

#include "bench/Figures.h"
#include "bench/Player.h"

namespace
{
using SetUp = std::function<void (Player&)>;

/** Plays until every ramp has settled and the echoes have built up. */
void warmUp (Player& player, const SetUp& setUp)
{
    setUp (player);

    for (int frames = 0; frames < player.samples (2.0); frames += Player::framesPerTurn)
        player.playNoise();
}

void costPerFrame (benchmark::State& state, const SetUp& setUp)
{
    Player player;
    warmUp (player, setUp);
    auto seconds = 0.0;

    for (auto _ : state)
        seconds += player.playNoise();

    const auto perFrame = seconds / (double) (state.iterations() * Player::framesPerTurn);
    report (state, 1.0e9 * perFrame, "ns per frame",
            juce::String (100.0 * perFrame * player.sampleRate, 2) + " % of a core at 48 kHz");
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

    report (state, shortSeconds / longSeconds, "x blocks of 512", "target: at most 1.5");
}

/** The echoes are so short that within one iteration the tail sinks through the denormal numbers. */
void decayingTail (benchmark::State& state, const SetUp& setUp)
{
    Player fading, playing;
    auto tailSeconds = 0.0, signalSeconds = 0.0;

    for (auto* player : { &fading, &playing })
    {
        setUp (*player);
        player->set ({ { Param::regen, 25.0f }, { Param::diffuserSize, 0.0f } });
        player->setTime (0.03f);
        warmUp (*player, [] (Player&) {});
    }

    for (auto _ : state)
    {
        fading.playNoise();

        for (int frames = 0; frames < fading.samples (20.0); frames += Player::framesPerTurn)
        {
            tailSeconds += fading.playSilence();
            signalSeconds += playing.playNoise();
        }
    }

    report (state, tailSeconds / signalSeconds, "x signal", "target: at most 1");
}

void registerForEverySound (const std::string& name, void (*measure) (benchmark::State&, const SetUp&))
{
    const auto add = [&] (const char* sound, SetUp setUp)
    { benchmark::RegisterBenchmark ((name + "/" + sound).c_str(), measure, setUp); };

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
    registerForEverySound ("tail", decayingTail);
    return true;
}();
} // namespace
