/*
 * Checks the shipped plug-ins as a user would get them. Each is run by a probe program in its own
 * process, which receives a state and noise through files and leaves its saved state and output in
 * their place. The Linux VST3 sets the reference for sound and state, against which the other
 * formats and the Windows builds under Wine are measured. Further tests look at the licences and
 * at the headers and resources of the Windows files.
 */
#include "hosting/HostedPlugin.h"
#include "hosts/HostFixtures.h"

#include <gmock/gmock.h>

#include <span>

namespace
{
using testing::HasSubstr;

// JUCE's host wants a bundle's folder on Linux and the file inside it on Windows.
constexpr const char* linuxPlugins[] { "linux/Halvane.vst3", "linux/Halvane.so", "linux/Halvane.clap" };
constexpr const char* windowsPlugins[] { "windows/Halvane.vst3/Contents/x86_64-win/Halvane.vst3", "windows/Halvane.dll",
                                         "windows/Halvane.clap" };

/** What a plug-in gave back. */
struct Answer
{
    // The probe's output as raw bytes; audio() views them as floats without a copy, so the view
    // must not outlive the answer.
    juce::MemoryBlock samples;
    // Null when the bytes that came back are not a state in JUCE's binary form.
    std::unique_ptr<juce::XmlElement> state;

    std::span<const float> audio() const
    {
        return { static_cast<const float*> (samples.getData()), samples.getSize() / sizeof (float) };
    }
};

/** Feedback, saturation, the diffuser, a synced line and LFO, and an envelope follower that ducks the echoes. */
juce::MemoryBlock busyState (Algorithm algorithm, bool sidechain)
{
    const auto preset = echoPreset ({ { Param::algorithm, (double) algorithm },
                                      { Param::sync2, 1 },
                                      { Param::regen, 60 },
                                      { Param::stereoSaturation, 30 },
                                      { Param::diffuserMix, 40 },
                                      { Param::lfo1Sync, 1 },
                                      { Param::lfo1Rate, 0.5 },
                                      { Param::envelopeSidechain, sidechain } });
    // The name, the regen of 60 and the gain of -0.5 are what expectAlike looks for in the
    // returned state, so they must change together with it.
    preset->setAttribute ("presetName", "Busy");
    connect (*preset, Param::regen, 0.25, 0);
    connect (*preset, Param::outputLevel, 0, -0.5);
    return toHostState (*preset);
}

/** A burst of noise on the main input, and a later one on the sidechain. */
juce::MemoryBlock noiseBursts()
{
    // The four channels lie one after another, 131072 samples each and silent outside the burst.
    // The sidechain's bursts start at 32768, when the main input has been silent for 16384
    // samples, so the follower acts on echoes.
    constexpr size_t length = 131072, burst = 16384;
    std::vector<float> samples (4 * length);
    // The fixed seed gives each plug-in the same noise, without which their outputs could not be
    // compared.
    juce::Random random (1);

    for (size_t channel = 0; channel < 4; ++channel)
        std::generate_n (&samples[channel * length + (channel < 2 ? 0 : 2 * burst)], burst,
                         [&] { return random.nextFloat() - 0.5f; });

    return { samples.data(), samples.size() * sizeof (float) };
}

/** Sends the bursts through a plug-in in a process of its own, which the command starts. */
Answer probe (juce::StringArray command, const char* plugin, const juce::MemoryBlock& state)
{
    const auto stateFile = scratch ("state"), audioFile = scratch ("audio");
    const auto input = noiseBursts();
    // Written afresh for each run, because the probe of the run before has put its answer into the
    // same two files.
    stateFile.replaceWithData (state.getData(), state.getSize());
    audioFile.replaceWithData (input.getData(), input.getSize());

    // Relative paths mean the same to Linux and to Wine.
    command.insert (0, "--chdir=" + scratch (".").getFullPathName());
    command.addArray ({ shipped (plugin).getRelativePathFrom (scratch (".")).toRawUTF8(), "state", "audio" });
    const auto outcome = run (command);
    EXPECT_EQ (outcome.status, 0) << outcome.output;

    Answer answer;
    juce::MemoryBlock saved;
    audioFile.loadFileAsData (answer.samples);
    stateFile.loadFileAsData (saved);
    answer.state = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    return answer;
}

/** The energy of the difference, in decibels against the reference's. */
double differenceOf (const Answer& answer, const Answer& reference)
{
    // Equal audio gives minus infinity, which passes any limit. An error of one part in 10000 in
    // amplitude is 1e-8 in energy and gives -80 dB. The loop runs over the reference's length, so
    // the answer must be at least as long.
    double error = 0, energy = 0;

    for (size_t i = 0; i < reference.audio().size(); ++i)
    {
        error += juce::square ((double) answer.audio()[i] - reference.audio()[i]);
        energy += juce::square ((double) reference.audio()[i]);
    }

    return 10 * std::log10 (error / energy);
}

/** The Linux VST3 is the reference for all. */
void expectAlike (const juce::StringArray& command, std::span<const char* const> plugins, Algorithm algorithm)
{
    SCOPED_TRACE (testing::Message() << "algorithm " << (int) algorithm);
    const juce::StringArray native (HALVANE_PROBE);
    const auto state = busyState (algorithm, true);
    const auto reference = probe (native, linuxPlugins[0], state);
    ASSERT_NE (reference.state, nullptr);
    // Makes sure that the reference itself kept the settings, since plug-ins that all lost them
    // would still agree with one another.
    ASSERT_THAT (
        reference.state->toString().toStdString(),
        testing::AllOf (HasSubstr ("Busy"), HasSubstr ("id=\"2\" value=\"60.0\""), HasSubstr ("Gain3=\"-0.5\"")));
    // The same state with the sidechain switched off must differ by more than a hundredth of the
    // energy, or the comparison below would prove nothing about the sidechain.
    ASSERT_GT (differenceOf (probe (native, linuxPlugins[0], busyState (algorithm, false)), reference), -20)
        << "a plug-in that ignored the sidechain would pass";

    // In the Linux test the first of these is the reference plug-in again, so that run also shows
    // that its output can be repeated.
    for (const auto* plugin : plugins)
    {
        SCOPED_TRACE (plugin);
        const auto answer = probe (command, plugin, state);
        // Fatal, because differenceOf reads as many samples from the answer as the reference has.
        ASSERT_EQ (answer.audio().size(), reference.audio().size());
        EXPECT_LT (differenceOf (answer, reference), -80);
        ASSERT_NE (answer.state, nullptr);
        EXPECT_EQ (answer.state->toString(), reference.state->toString());
    }
}

void expectAllAlike (const juce::StringArray& command, std::span<const char* const> plugins)
{
    // Stops at the first algorithm that fails. With three plug-ins an algorithm takes five runs of
    // the probe, and a broken plug-in would likely repeat its failure in the others.
    for (int algorithm = 0; algorithm < numAlgorithms && ! testing::Test::HasFailure(); ++algorithm)
        expectAlike (command, plugins, (Algorithm) algorithm);
}

/** The libraries that objdump lists. */
juce::StringArray importsOf (const std::string& headers)
{
    constexpr auto marker = "DLL Name:";
    juce::StringArray names;

    // A line such as "DLL Name: KERNEL32.dll" yields "kernel32.dll". Lower case matters because
    // the spelling varies between libraries and the test compares with lower-case names.
    for (const auto& line : juce::StringArray::fromLines (headers))
        if (line.contains (marker))
            names.add (line.fromFirstOccurrenceOf (marker, false, false).trim().toLowerCase());

    return names;
}

TEST (LinuxPlugins, GiveTheSameAudioAndTheirStateBack)
{
    expectAllAlike (juce::StringArray (HALVANE_PROBE), linuxPlugins);
}

TEST (Dist, HoldsTheLicences)
{
    // A missing file has size 0, so the limit catches absent files as well as empty or cut ones.
    for (const auto* system : { "linux", "windows" })
        for (const auto* licence : { "GPL-3.txt", "JUCE.txt", "VST3.txt", "FST.txt", "SourceSansPro.txt" })
            EXPECT_GT (shipped (system).getChildFile ("licences").getChildFile (licence).getSize(), 500)
                << system << " " << licence;
}

/** A Wine prefix of the test's own. These tests need `scripts/build windows` and the probe built beside it. */
class WindowsPlugins : public testing::Test
{
protected:
    // Wine's server can outlive the programs it served. It is told to stop and then waited for, so
    // that nothing still writes to the prefix after the test.
    ~WindowsPlugins() override { run ({ prefixSetting, "sh", "-c", "wineserver -k; wineserver -w" }); }

    // The three members build on one another and are initialized in this order, so they must stay
    // in it.
    const juce::File prefix = scratch ("wine");
    const juce::String prefixSetting = "WINEPREFIX=" + prefix.getFullPathName();
    // The overrides keep Wine from asking to install Mono and Gecko in a new prefix, and the empty
    // DISPLAY keeps it off the screen.
    const juce::StringArray probeUnderWine {
        prefixSetting, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d",
        "DISPLAY=",    "wine",           inRepository ("build/windows/halvane_probe.exe").getFullPathName()
    };
};

TEST_F (WindowsPlugins, GiveTheSameAudioAndStateAsOnLinuxAndInstallTheBank)
{
    expectAllAlike (probeUnderWine, windowsPlugins);

    // Looked for after the probes, because the plug-ins have to run in this prefix before the bank
    // can be there.
    const auto bank = prefix.getChildFile ("drive_c/ProgramData/Tarnwell/HLV");
    EXPECT_EQ (bank.findChildFiles (juce::File::findFiles, true, "*.twpreset").size(), 106);
}

TEST_F (WindowsPlugins, AreStrippedVersionedAndImportOnlySystemLibraries)
{
    // Names without their ending, which is cut off below. A runtime library of the compiler, such
    // as libstdc++-6.dll, is not among them and fails the test, since a user's system need not
    // have it.
    const auto system = juce::StringArray::fromTokens (
        "advapi32 comdlg32 dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32 opengl32 rpcrt4 shell32 shlwapi user32 "
        "version wininet winmm ws2_32 wsock32",
        false);

    for (const auto* plugin : windowsPlugins)
    {
        SCOPED_TRACE (plugin);
        const auto path = shipped (plugin).getFullPathName();
        const auto headers = run ({ "x86_64-w64-mingw32-objdump", "--private-headers", "--syms", path }).output;
        ASSERT_TRUE (juce::String (headers).contains ("no symbols"));

        const auto imports = importsOf (headers);
        // Guards the loop below, which would pass without a single check if no names were found in
        // the headers.
        EXPECT_TRUE (imports.contains ("kernel32.dll"));

        for (const auto& library : imports)
            EXPECT_TRUE (system.contains (library.upToLastOccurrenceOf (".dll", false, false))) << library;

        EXPECT_THAT (run ({ "x86_64-w64-mingw32-windres", "-J", "coff", "-i", path }).output,
                     testing::AllOf (HasSubstr ("FILEVERSION 1, 0, 10, 0"), HasSubstr ("Tarnwell, Inc.")));
    }
}
} // namespace
