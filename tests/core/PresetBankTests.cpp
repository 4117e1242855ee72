/*
 * Installs the preset bank in a folder and examines it both as files and as sound. The file tests
 * load one preset after another into the fixture's processor and look at names, counts, values and
 * the text that saving writes. The sound tests give each preset a Rig of its own, so that no tail
 * runs over into the next, and play it a phrase made by the helpers at the top. From the output
 * they judge loudness, decay, clicks and, by way of Fingerprint, likeness to the presets heard
 * before.
 */
#include "support/Rig.h"

#include <gmock/gmock.h>
#include <juce_dsp/juce_dsp.h>

#include <map>
#include <numeric>
#include <set>

namespace
{
constexpr int second = 24000; // a low sample rate: the bank takes some twenty minutes of audio to hear out

/** Four plucked notes of unequal lengths, each with a noisy attack, in a second and a half. */
Audio makePhrase()
{
    struct Note
    {
        double start, length, hertz;
    };

    // No note reaches the next, which matters because samples are assigned and not added: the
    // first ends at 0.1 + 0.3 = 0.4 s, before 0.47 s. The last ends at 1.1 + 0.4 = 1.5 s, just
    // where the buffer does.
    constexpr Note notes[] { { 0.1, 0.3, 220.0 }, { 0.47, 0.15, 329.6 }, { 0.78, 0.2, 554.4 }, { 1.1, 0.4, 146.8 } };
    Audio phrase (3 * second / 2);
    // The fixed seed makes the noise the same in every run, so that the measured levels and
    // distances can be repeated.
    juce::Random random (1);

    for (const auto& note : notes)
    {
        for (int i = 0; i < (int) (note.length * second); ++i)
        {
            const auto time = (double) i / second;
            const auto saw = 2.0 * std::fmod (time * note.hertz, 1.0) - 1.0;
            // Noise with a time constant of 10 ms: after 30 ms about a twentieth of it is left.
            const auto attack = (2.0 * random.nextDouble() - 1.0) * std::exp (-time / 0.01);
            const auto level = 0.15 * (1.0 - time / note.length);
            phrase[0][(size_t) (note.start * second + i)] = (float) (level * (saw + attack));
        }
    }

    phrase[1] = phrase[0];
    return phrase;
}

/** Four soft notes of half a second, each rising and falling over 20 ms. */
Audio makeSinePhrase()
{
    constexpr double hertz[] { 330.0, 440.0, 294.0, 392.0 };
    constexpr int length = second / 2, ramp = second / 50;
    Audio phrase (4 * length);

    for (size_t note = 0; note < std::size (hertz); ++note)
    {
        for (int i = 0; i < length; ++i)
        {
            // The distance to the nearer end of the note, so that one formula shapes both rise and
            // fall. With a ramp of 480 samples the level is 0 at the edge, 0.5 at 240 samples and
            // 1 from 480 on. The input thus has no step of its own that could pass for a click.
            const auto edge = std::min (i, length - 1 - i);
            const auto level = edge < ramp ? 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * edge / ramp) : 1.0;
            const auto sine = std::sin (juce::MathConstants<double>::twoPi * hertz[note] * i / second);
            phrase[0][note * length + (size_t) i] = (float) (0.1 * level * sine);
        }
    }

    phrase[1] = phrase[0];
    return phrase;
}

// Mean square times length gives the sum of squares, here over both channels.
double energy (const Audio& audio)
{
    return (juce::square (audio.rms (0)) + juce::square (audio.rms (1))) * audio.size();
}

// Negative where the audio is the weaker: about a sixty-third of the reference's energy is -18 dB.
// The reference must not be silent.
double energyRatioDb (const Audio& audio, const Audio& reference)
{
    return 10.0 * std::log10 (energy (audio) / energy (reference));
}

/** What the plug-in added to its input: the output less the dry share of the mix. */
Audio wetPart (Audio output, const Audio& input, float mixPercent)
{
    // This has to be the curve by which the plug-in itself mixes, or some of the dry signal would
    // be left and count as wet. At 50 percent the gain is cos (pi / 4), about 0.707; at 100
    // percent it is practically 0.
    const auto dryGain = std::cos (mixPercent * 0.01f * juce::MathConstants<float>::halfPi);

    for (int channel : { 0, 1 })
        juce::FloatVectorOperations::subtractWithMultiply (output[channel].data(), input[channel].data(), dryGain,
                                                           input.size());

    return output;
}

/** Levels by channel, time and third of an octave, scaled to unit length. Like a listener, it takes no notice of
    phase, of overall level or of a few samples' delay, any of which would make two waveforms differ. */
class Fingerprint
{
public:
    // Takes frames of 512 samples, about 21 ms at 24 kHz, each overlapping the last by half, and
    // drops a remainder that fills no frame. Levels are stored by channel, then frame, then band,
    // so only fingerprints of audio of equal length can be compared. The audio must hold some
    // sound, as silence cannot be scaled to unit length.
    explicit Fingerprint (const Audio& audio)
    {
        for (const auto& channel : audio.channels)
            for (size_t start = 0; start + frameSize <= channel.size(); start += frameSize / 2)
                addFrame (channel.data() + start);

        const auto length = std::sqrt (std::inner_product (levels.begin(), levels.end(), levels.begin(), 0.0f));
        juce::FloatVectorOperations::multiply (levels.data(), 1.0f / length, levels.size());
    }

    /** 0 for the same sound, the root of 2 for sounds that share nothing. */
    double distanceTo (const Fingerprint& other) const
    {
        // Between vectors of unit length the squared distance is 2 - 2 * shared: 0.955 gives a
        // distance of 0.3, and 0.989 one of 0.15. Rounding can lift the product of two equal
        // fingerprints just above 1, and max() keeps the root from a negative number.
        const auto shared = std::inner_product (levels.begin(), levels.end(), other.levels.begin(), 0.0);
        return std::sqrt (std::max (0.0, 2.0 - 2.0 * shared));
    }

private:
    void addFrame (const float* samples)
    {
        static const juce::dsp::FFT fft (frameOrder);
        static const juce::dsp::WindowingFunction<float> window (frameSize, juce::dsp::WindowingFunction<float>::hann);

        // The transform works in place and needs room for twice the frame.
        std::array<float, 2 * frameSize> bins {};
        std::copy_n (samples, frameSize, bins.begin());
        window.multiplyWithWindowingTable (bins.data(), frameSize);
        fft.performFrequencyOnlyForwardTransform (bins.data(), true);

        // The bands begin at bins 1, 2, 3, 4, 6, 8, 11, 14, 18 and so on, each edge about a
        // quarter above the last once rounding matters less, which is near a third of an octave.
        // Bin 0, the constant part, is left out, as is a band that would end at bin 256 or above.
        for (size_t low = 1, high = 2; high < frameSize / 2; low = high, high += 1 + high / 4)
            levels.push_back (std::sqrt (std::inner_product (&bins[low], &bins[high], &bins[low], 0.0f)));
    }

    static constexpr int frameOrder = 9;
    static constexpr size_t frameSize = 1 << frameOrder;

    std::vector<float> levels;
};

/** Whether, within half a minute, two seconds pass whose peak is 60 dB below the given one. */
bool fallsSilent (Rig& rig, float peak)
{
    for (int seconds = 0; seconds < 30; seconds += 2)
    {
        const auto tail = rig.renderSilence (2.0);

        if (! tail.isFinite())
            return false;

        if (tail.peak() < 0.001f * peak)
            return true;
    }

    return false;
}

std::string nameOf (const juce::File& preset) { return preset.getFileNameWithoutExtension().toStdString(); }

/** Two doublings of the phrase some tens of milliseconds late, by a chorus and by a detune of a percent, which the
    fingerprint, blind to phase and to so small a shift of pitch, finds alike. */
bool areNearlyAlike (const std::string& preset, const std::string& other)
{
    // As sets, the two names match in either order, and a preset paired with itself does not.
    const std::set<std::string> pair { preset, other };
    return pair == std::set<std::string> { "Micro Detune", "Warm Chorus" };
}

/** The bank as a first instance installs it. */
class PresetBank : public testing::Test
{
protected:
    // Searches at any depth. An empty name gives the whole bank, and an absolute path is taken as
    // it stands, which the count of the designers' folders relies on.
    juce::Array<juce::File> presetsIn (const juce::String& folder) const
    {
        auto presets = root.getChildFile (folder).findChildFiles (juce::File::findFiles, true, "*.twpreset");
        presets.sort();
        return presets;
    }

    // The order of these members matters: each is initialised from those above it, and presetsIn()
    // reads root, so bank has to come last.
    Rig installer { Rig::Start::withBank };
    HalvaneAudioProcessor& processor = installer.processor;
    const juce::File root = processor.presetFolder;
    const juce::Array<juce::File> bank = presetsIn ({});
};
} // namespace

TEST_F (PresetBank, HasItsFoldersAndNumberedFactoryPresets)
{
    std::vector<int> designerCounts;

    for (const auto& folder : root.getChildFile ("Designer").findChildFiles (juce::File::findDirectories, false))
        designerCounts.push_back (presetsIn (folder.getFullPathName()).size());

    // The parts add up to the whole: 41 + 32 + 11 from the designers, 21 from the factory and the
    // one Default in User make 106.
    EXPECT_EQ (bank.size(), 106);
    EXPECT_THAT (designerCounts, testing::UnorderedElementsAre (41, 32, 11));
    EXPECT_TRUE (root.getChildFile ("User/Default.twpreset").existsAsFile());

    const auto factory = presetsIn ("Factory");
    ASSERT_EQ (factory.size(), 21);
    EXPECT_EQ (nameOf (factory.getLast()), "20 Reflector");

    // With the files sorted, this demands the numbers 00 to 20 without a gap or a repeat.
    for (int i = 0; i < factory.size(); ++i)
        EXPECT_THAT (nameOf (factory[i]), testing::StartsWith (juce::String::formatted ("%02d ", i).toStdString()));
}

TEST_F (PresetBank, ToursTheAlgorithmsAndTheMatrixWithoutLoopOrMute)
{
    std::array<int, numAlgorithms> inBank {}, inFactory {};
    auto modulated = 0;

    // Looks at the processor's present state, so it tells of a preset only once that has been
    // loaded.
    const auto isModulated = [this] (Param id) {
        return std::ranges::any_of (allModSources,
                                    [&] (auto source) { return processor.getModGain (id, source) != 0; });
    };

    for (const auto& preset : bank)
    {
        SCOPED_TRACE (nameOf (preset));
        ASSERT_TRUE (processor.setStateFromFile (preset));
        EXPECT_EQ (processor.getPlainValue (Param::loop), 0.0f);
        EXPECT_EQ (processor.getPlainValue (Param::mute), 0.0f);

        const auto algorithm = (size_t) processor.getAlgorithm();
        ++inBank[algorithm];
        inFactory[algorithm] += preset.isAChildOf (root.getChildFile ("Factory")) ? 1 : 0;
        modulated += std::ranges::any_of (allParameters, isModulated) ? 1 : 0;
    }

    EXPECT_THAT (inBank, testing::Each (testing::Ge (10)));
    EXPECT_THAT (inFactory, testing::Each (testing::Ge (1)));
    // At least a third of the bank has to use modulation: of 106 presets, 35 would be too few
    // (105) and 36 are enough (108).
    EXPECT_GE (3 * modulated, bank.size());
}

TEST_F (PresetBank, EveryFileIsWhatSavingItWouldWrite)
{
    const TemporaryFolder copies;

    for (const auto& preset : bank)
    {
        SCOPED_TRACE (nameOf (preset));
        const auto copy = copies.path.getChildFile (preset.getFileName());

        ASSERT_TRUE (processor.setStateFromFile (preset));
        ASSERT_TRUE (processor.saveStateToFile (copy));
        // Comparing the text and not the values also catches a change in the order or the
        // formatting of what is written.
        EXPECT_EQ (copy.loadFileAsString().toStdString(), preset.loadFileAsString().toStdString());
    }
}

TEST_F (PresetBank, DefaultIsAPlainSyncedStereoDelay)
{
    // clang-format off
    const std::map<Param, float> unlikeABareInstance {
        { Param::algorithm, (float) Algorithm::stereo }, { Param::regen, 33.0f },
        { Param::time1, 0.41866666f },       { Param::sync1, 1.0f },
        { Param::time2, 0.4453333f },        { Param::sync2, 1.0f },
        { Param::stereoLowCut, 26.0f },      { Param::stereoHighCut, 18000.0f },
        { Param::varispeedSmoothing, 0.0f },
        { Param::lfo1Rate, 0.16999996f },    { Param::lfo1Sync, 1.0f }, { Param::lfo1Level, 100.0f },
        { Param::lfo2Rate, 0.0f },           { Param::lfo2Sync, 1.0f }, { Param::lfo2Level, 100.0f },
        { Param::diffuserDiffusion, 100.0f }, { Param::diffuserModRate, 0.48904f },
    };
    // clang-format on

    const Rig bare;

    // The map holds only the exceptions; every other parameter has to equal that of an instance
    // started without the bank. No preset is loaded here, so this is also the state in which an
    // instance with the bank starts.
    for (const auto id : allParameters)
    {
        const auto found = unlikeABareInstance.find (id);
        const auto expected = found != unlikeABareInstance.end() ? found->second : bare.processor.getPlainValue (id);
        EXPECT_FLOAT_EQ (processor.getPlainValue (id), expected) << "parameter " << (int) id;

        for (const auto source : allModSources)
            EXPECT_EQ (processor.getModGain (id, source), 0.0f);
    }
}

TEST_F (PresetBank, EveryPresetIsAudibleTameAndUnlikeTheOthers)
{
    // Two seconds of silence follow the phrase, so that repeats arriving after the last note are
    // measured too.
    const auto input = makePhrase().followedBy (Audio (2 * second));
    std::vector<std::pair<std::string, Fingerprint>> heard;

    for (const auto& preset : bank)
    {
        SCOPED_TRACE (nameOf (preset));
        Rig rig;
        ASSERT_TRUE (rig.processor.setStateFromFile (preset));
        rig.prepare (second);
        rig.renderSilence (0.6); // as after a host's pre-roll

        const auto output = rig.render (input);
        const auto wet = wetPart (output, input, rig.processor.getPlainValue (Param::mix));

        ASSERT_TRUE (output.isFinite());
        EXPECT_GT (energyRatioDb (wet, input), -18.0);
        EXPECT_LE (juce::Decibels::gainToDecibels (output.peak() / input.peak()), 12.0f);
        // Goes on with the same rig, whose tail is still sounding, so it has to come after the
        // phrase has been rendered.
        EXPECT_TRUE (fallsSilent (rig, input.peak()));

        Fingerprint fingerprint (wet);

        // Each preset is compared with those before it and only then joins them; so each pair is
        // compared once, and none with itself.
        for (const auto& [name, other] : heard)
            EXPECT_GT (fingerprint.distanceTo (other), areNearlyAlike (nameOf (preset), name) ? 0.15 : 0.3)
                << "too much like " << name;

        heard.emplace_back (nameOf (preset), std::move (fingerprint));
    }
}

TEST_F (PresetBank, EveryPresetPlaysASinePhraseWithoutAClick)
{
    const auto input = makeSinePhrase().followedBy (Audio (3 * second));

    for (const auto& preset : bank)
    {
        SCOPED_TRACE (nameOf (preset));
        Rig rig;
        ASSERT_TRUE (rig.processor.setStateFromFile (preset));
        rig.prepare (second);
        rig.renderSilence (0.6);

        const auto output = rig.render (input);

        for (int channel : { 0, 1 })
        {
            std::vector<double> seconds;
            // Clicks are turned from sample numbers into seconds, so that a failure says where to
            // listen.
            std::ranges::transform (output.clicks (channel), std::back_inserter (seconds),
                                    [] (int sample) { return sample / (double) second; });
            EXPECT_THAT (seconds, testing::IsEmpty()) << "channel " << channel;
        }
    }
}
