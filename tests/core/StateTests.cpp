/*
 * Checks that a plug-in's settings survive the trip through a host's binary state, a preset file
 * and the globals file, and that a preset folder is filled and repaired on start-up. Most state
 * tests build XML with stateText, wrap it with hostState, load it into a rig and read parameters,
 * connections or sound back. Rejected input is judged by comparing a whole saved state before and
 * after. The folder tests start processors on a temporary folder and compare its contents with a
 * snapshot, so the moment at which that snapshot is taken decides what each of them proves.
 */
#include "core/GuardedXml.h"
#include "support/PlainEcho.h"
#include "support/PresetSandbox.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Builds the block that JUCE's binary XML helpers use: four marker bytes, a little-endian 32-bit
// length, the text and a closing zero. The length leaves the zero out, so a text of 10 bytes gives
// a block of 4 + 4 + 10 + 1 = 19.
juce::MemoryBlock hostState (const juce::String& text)
{
    juce::MemoryOutputStream stream;
    stream << "VC2!";
    stream.writeInt ((int) text.getNumBytesAsUTF8());
    stream.writeString (text);
    return stream.getMemoryBlock();
}

// Parameter 7 is written into every text because a state without it is rejected, as
// BrokenAndHostileStatesChangeNothing expects. What the caller passes as parameters goes inside
// the Parameters element, rest goes after it, and attributes go on the root.
juce::String stateText (const juce::String& parameters, const juce::String& rest = {},
                        const juce::String& attributes = {})
{
    return "<Halvane presetName='Test' " + attributes + "><Parameters><PARAM id='7' value='0'/>" + parameters
           + "</Parameters>" + rest + "</Halvane>";
}

/** Anything but what draws random numbers or silences the input. */
void randomise (Rig& rig, juce::Random& random)
{
    // Values here are normalised, from 0 up to 1. The fixed settings below have to come after this
    // loop, which would otherwise overwrite them.
    for (const auto id : allParameters)
        rig.processor.parameter (id).setValueNotifyingHost (random.nextFloat());

    // With these three at zero two instances can be compared sample by sample; any randomness
    // would make their outputs differ however well the state was restored.
    rig.set ({ { Param::varispeedRandom, 0 }, { Param::granularPitchRandom, 0 }, { Param::granularScatter, 0 } });
    rig.set ({ { Param::mute, 0 }, { Param::inputLevel, 100 }, { Param::outputLevel, 100 }, { Param::mix, 90 } });
    rig.set ({ { Param::time1, 0.3f * random.nextFloat() },
               { Param::sync1, 1 },
               { Param::loop, (float) random.nextInt (2) } });

    // Each of the four targets gets one of the first three sources, with a gain between -0.2 and
    // 0.2. None of the targets is one of the random amounts zeroed above, so the sound stays
    // repeatable.
    for (const auto id : { Param::outputLevel, Param::time2, Param::diffuserSize, Param::regen })
        rig.processor.setModGain (allModSources[(size_t) random.nextInt (3)], id, 0.4f * random.nextFloat() - 0.2f);
}

// Compares what a state has to carry: the preset name, each normalised parameter value and the
// gain of each source on each parameter. Values may differ by a millionth, which leaves room for
// the conversion to text and back; gains have to match exactly.
void expectSameSettings (Rig& a, Rig& b)
{
    EXPECT_EQ (a.processor.getPresetName(), b.processor.getPresetName());

    for (const auto id : allParameters)
    {
        EXPECT_NEAR (a.processor.parameter (id).getValue(), b.processor.parameter (id).getValue(), 1.0e-6f) << (int) id;

        for (const auto source : allModSources)
            EXPECT_EQ (a.processor.getModGain (id, source), b.processor.getModGain (id, source));
    }
}

/** A fresh instance that is given the state sounds like the original; if it is given it after prepare, its ramps start
    elsewhere, and only the level can be compared.
*/
void expectComesBack (Rig& original, bool isRepeatable)
{
    // Both copies are loaded and compared before anything is rendered, so the settings are checked
    // apart from the sound.
    Rig early, late;
    early.loadState (original.saveState());
    late.prepare();
    late.loadState (original.saveState());
    expectSameSettings (original, early);
    expectSameSettings (original, late);

    const auto input = Audio (36000).followedBy (Audio::noise (48000));
    const auto sound = original.render (input);

    if (isRepeatable)
    {
        // A residual of -80 dB is a ten-thousandth of the amplitude, so this amounts to the same
        // samples but for rounding.
        EXPECT_LT (sound.residualDb (early.render (input)), -80.0);
    }

    // The ratio of the two levels is turned into decibels; 1.5 dB either way allows a ratio from
    // about 0.84 to 1.19.
    EXPECT_NEAR (juce::Decibels::gainToDecibels (late.render (input).rms (0) / sound.rms (0)), 0.0, 1.5);
}

/** Notes what a host is told. */
struct Host : juce::AudioProcessorListener
{
    // Registers itself for as long as it lives, so it has to be declared after the rig, which then
    // outlives it.
    explicit Host (Rig& rig) : processor (rig.processor) { processor.addListener (this); }
    ~Host() override { processor.removeListener (this); }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // Keeps the last value told for each index. It is the normalised one, so 50 on a scale to
        // 100 arrives as 0.5.
        values[index] = value;
        // Stays true once a single change has arrived while the processor was not suspended, so
        // one early resume in the middle of a load is enough to be seen.
        sawProcessingResume |= ! processor.isSuspended();
    }

    juce::AudioProcessor& processor;
    std::map<int, float> values;
    bool sawProcessingResume = false;
};
} // namespace

TEST (State, RandomSettingsComeBack)
{
    // The fixed seed gives the same settings on each run, so a failing round can be repeated.
    juce::Random random (7);

    for (int round = 0; round < 12; ++round)
    {
        SCOPED_TRACE (round);
        Rig original;
        original.set (Param::algorithm, (float) (round % numAlgorithms));
        randomise (original, random);
        expectComesBack (original, true);
    }
}

TEST (State, EveryPresetComesBack)
{
    // This rig serves to install the bank and to own the folder; each preset is loaded into a new
    // rig, so nothing carries over from the one before.
    const Rig bank (Rig::Start::withBank);
    const auto files = bank.folder.path.findChildFiles (juce::File::findFiles, true, "*.twpreset");
    ASSERT_EQ (files.size(), 106);

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        Rig original;
        ASSERT_TRUE (original.processor.setStateFromFile (file));

        // An amount draws random numbers if its own value is above zero or if a source is
        // connected to it, since modulation could raise it from zero. A preset for which this
        // holds for any of the three amounts is compared by level instead of by samples.
        const auto drawsOn = [&] (Param id)
        {
            const auto isModulated = [&] (auto source) { return original.processor.getModGain (id, source) != 0.0f; };
            return original.processor.getPlainValue (id) > 0.0f || std::ranges::any_of (allModSources, isModulated);
        };

        expectComesBack (
            original,
            ! std::ranges::any_of (
                std::array { Param::varispeedRandom, Param::granularPitchRandom, Param::granularScatter }, drawsOn));
    }
}

// Pins the exact text, so that a change in number format, element order, line endings or
// attributes shows up here even if this plug-in could still read its own output.
TEST (State, IsWrittenByteForByte)
{
    Rig rig;
    rig.processor.setModGain (ModSource::envelope, Param::outputLevel, -1.0f);
    // A gain of zero still makes a connection: it is expected below as the entry for Destination
    // 0, with three zero gains.
    rig.processor.setModGain (ModSource::lfo1, Param::time1, 0.0f);
    const auto file = rig.folder.path.getChildFile ("My Echo.twpreset");
    ASSERT_TRUE (rig.processor.saveStateToFile (file));

    // Each CR LF becomes one bar, which keeps the expectations readable and still checks the line
    // endings, as a lone LF would stay in the text and not match.
    const auto text = file.loadFileAsString().replace ("\r\n", "|").replace ("\"", "'");
    // The name comes from the file name without its extension. Version 65546 is 1 * 65536 + 0 *
    // 256 + 10, the packed form of the 1.0.10 in the ModMatrix element. The ids are sorted as text
    // and not as numbers, so 10 and 100 follow 1, and 99 comes last.
    EXPECT_TRUE (
        text.startsWith ("<?xml version='1.0' encoding='UTF-8'?>||<Halvane presetName='My Echo' pluginVersion='65546'>|"
                         "  <Parameters>|    <PARAM id='0' value='0.0'/>|    <PARAM id='1' value='0.0'/>|"
                         "    <PARAM id='10' value='0.0'/>|    <PARAM id='100' value='0.0'/>|"));
    EXPECT_TRUE (text.endsWith ("    <PARAM id='99' value='100.0'/>|  </Parameters>|  <ModMatrix Version='1.0.10'>|"
                                "    <Connection Destination='106' Gain1='0.0' Gain2='0.0' Gain3='-1.0'/>|"
                                "    <Connection Destination='0' Gain1='0.0' Gain2='0.0' Gain3='0.0'/>|"
                                "  </ModMatrix>|</Halvane>|"));

    // The first 8 bytes are the marker and the length, and the text runs to its closing zero.
    // Wrapping that text again and comparing the blocks checks the length field and the terminator
    // as well.
    const auto state = rig.saveState();
    const auto stateAsText = juce::String (state.begin() + 8);
    EXPECT_EQ (state, hostState (stateAsText));
    // A host's state is written on one line and carries the editor's size, which the preset file
    // above leaves out.
    EXPECT_TRUE (stateAsText.replace ("\"", "'").startsWith (
        "<?xml version='1.0' encoding='UTF-8'?> <Halvane presetName='My Echo' "
        "pluginVersion='65546' uiWidth='900.0' uiHeight='450.0'><Parameters><PARAM"));
}

TEST (State, ALoadTellsTheHostAndStaysSuspendedToItsEnd)
{
    Rig rig;
    rig.set (Param::loop, 1);
    // Attached after the change to loop, so that only what the load reports is noted.
    Host host (rig);
    rig.loadState (hostState (stateText ("<PARAM id='4' value='1'/><PARAM id='99' value='50'/>")));

    // 4, 7 and 99 are in the state text. 6 is not, so its 0 has to come from a default, and the
    // host has to be told of that too.
    const std::map<int, float> told { { 4, 1.0f }, { 6, 0.0f }, { 7, 0.0f }, { 99, 0.5f } };

    for (const auto& [index, value] : told)
        EXPECT_EQ (host.values.at (index), value);

    EXPECT_FALSE (host.sawProcessingResume);
    EXPECT_FALSE (rig.processor.isSuspended());
}

TEST (State, WhatIsMissingOrNoNumberTakesItsDefault)
{
    Rig rig;
    // Moves the parameters away from their defaults first, so that a load which merely skipped the
    // bad values would leave these in place and fail.
    rig.set ({ { Param::regen, 90 }, { Param::width, 10 }, { Param::mix, 10 }, { Param::time1, 0.7f } });
    // Covers several ways of being no usable number: nan, the infinities, 1e300, which is beyond a
    // float, and an exponent of 4294967297. That is 2^32 + 1, which 32-bit arithmetic would wrap
    // to 1, turning the text into a plausible 50.
    rig.loadState (
        hostState (stateText ("<PARAM id='2' value='nan'/><PARAM id='3' value='inf'/><PARAM id='0' value='-inf'/>"
                              "<PARAM id='9' value='1e300'/><PARAM id='108' value='1'/>"
                              "<PARAM id='103' value='5e4294967297'/>",
                              "<modmatrix><Connection Destination='0' Gain1='nan' Gain2='1e300' Gain3='1e30'/>"
                              "<Connection Destination='108' Gain1='1'/><Connection Gain1='1'/></modmatrix>")));

    for (const auto& [id, value] : Rig::Settings { { Param::regen, 25 },
                                                   { Param::width, 100 },
                                                   { Param::mix, 50 },
                                                   { Param::time1, 0.001f },
                                                   { Param::stereoHighCut, 18000 } })
        EXPECT_EQ (rig.processor.getPlainValue (id), value) << (int) id;

    juce::XmlElement saved ("Halvane");
    rig.processor.saveStateToXML (saved);
    // Of the three connections just one is kept. The one to 108 and the one without a destination
    // are dropped, while the lower-case spelling of the element is still read.
    EXPECT_EQ (saved.getChildByName ("ModMatrix")->getNumChildElements(), 1);
    EXPECT_EQ (rig.processor.getModGain (Param::time1, ModSource::lfo1), 0.0f);
    EXPECT_EQ (rig.processor.getModGain (Param::time1, ModSource::lfo2), 0.0f);
    // A nan or an infinity that had slipped past the checks above would spread through the
    // feedback and show up here.
    EXPECT_TRUE (rig.render (Audio::noise (24000)).isFinite());
}

TEST (State, MixLockKeepsTheMixAndNoMatrixKeepsTheConnections)
{
    Rig rig;
    rig.set (Param::mix, 12);
    rig.processor.mixLock = true;
    rig.processor.setModGain (ModSource::lfo2, Param::regen, 0.5f);
    // The state asks for a mix of 80 and has no matrix element. The new preset name below shows
    // that it was really loaded, so that the kept mix and connection are not just signs of a
    // rejected state.
    rig.loadState (hostState (stateText ("<PARAM id='3' value='80'/>")));

    EXPECT_EQ (rig.processor.getPresetName(), juce::String ("Test"));
    EXPECT_EQ (rig.processor.getPlainValue (Param::mix), 12.0f);
    EXPECT_EQ (rig.processor.getModGain (Param::regen, ModSource::lfo2), 0.5f);
}

TEST (State, ALoadEndsTheOldModulation)
{
    const Rig::Settings settings {
        { Param::regen, 40 }, { Param::mix, 70 }, { Param::diffuserMix, 40 }, { Param::diffuserModDepth, 0 }
    };

    for (const auto algorithm : { Algorithm::stereo, Algorithm::multiTap, Algorithm::granular })
    {
        PlainEcho clean (algorithm, 0.1f, settings), modulated (algorithm, 0.1f, settings);

        // Every parameter but the grain size is modulated, so a leftover from any of them could be
        // heard. diffuserModDepth is set to 0 above, hence its positive amount where the others
        // get a negative one.
        for (const auto id : allParameters)
            if (id != Param::granularSize) // it would leave the grain clock elsewhere
                modulated.modulateSteadily (id, id == Param::diffuserModDepth ? 0.3f : -0.3f);

        // Both rigs go through the same silence and the same load of the same state, so the old
        // modulation is the one thing that can make them differ.
        for (auto* rig : { &clean, &modulated })
        {
            rig->renderSilence (0.3);
            rig->loadState (clean.saveState());
        }

        const auto input = Audio::noise (24000);
        EXPECT_LT (clean.settleAndRender (input).residualDb (modulated.settleAndRender (input)), -80.0)
            << (int) algorithm;
    }
}

// Sends each bad text by both routes, as a host's state and as a file, and requires the complete
// saved state to stay the same to the byte. A text that was half applied before the fault was
// found would fail as well.
TEST (State, BrokenAndHostileStatesChangeNothing)
{
    PlainEcho rig (Algorithm::reverse);
    const auto before = rig.saveState();
    // Its name and its size of 600 x 300 are there so that a text taken by mistake changes the
    // saved state visibly.
    const auto good = stateText ({}, {}, "uiWidth='600' uiHeight='300'");
    // 80000 open tags come to 240000 bytes of text; a reader that calls itself for each level
    // would run out of stack on it.
    const auto deep = juce::String::repeatedString ("<a>", 80000);

    // The spaces make an otherwise good text longer than maxXmlBytes. In the row with 20000
    // elements the '/>' stands inside quotes, so a depth count that overlooked quotes would take
    // each element as closed while the nesting grew. The last row ends in the middle of a
    // character reference.
    const juce::String texts[] {
        "",
        "no XML",
        good.dropLastCharacters (5),
        good.replace ("Halvane", "Other"),
        good.replace ("Parameters", "Others"),
        good.replace ("id='7'", "id='8'"),
        "<!DOCTYPE Halvane SYSTEM 'secret.dtd'>" + good,
        good + juce::String::repeatedString (" ", (int) maxXmlBytes),
        stateText ({}, deep),
        stateText ({}, "&" + deep + ";"),
        stateText ({}, "<b c '" + deep + "'/>"),
        stateText ({}, juce::String::repeatedString ("<a b='/>'>", 20000)),
        stateText ({}, "<?a?>text"),
        "<Halvane presetName='&#x",
    };

    const auto file = rig.folder.path.getChildFile ("bad.twpreset");

    for (const auto& text : texts)
    {
        rig.loadState (hostState (text));
        file.replaceWithText (text);
        EXPECT_FALSE (rig.processor.setStateFromFile (file));
        // Stops at the first text that changes anything, since all later comparisons would start
        // from the wrong state.
        ASSERT_EQ (rig.saveState(), before) << text.substring (0, 200);
    }

    // The header goes on announcing the full length while fewer bytes are handed over: none, the
    // header alone, the header and one character, and the header and 32 characters.
    for (const auto size : { 0, 8, 9, 40 })
        rig.processor.setStateInformation (hostState (good).getData(), size);

    EXPECT_EQ (rig.saveState(), before);
    // The rig must also still sound after all this, which the comparison of states cannot show.
    EXPECT_GT (rig.render (Audio::noise (48000)).rms (0), 0.02);
}

TEST (State, AByteOrderMarkWithLittleOrNothingAfterItIsReadWithinItsBytes)
{
    PlainEcho rig (Algorithm::reverse);
    const auto before = rig.saveState();
    const auto file = rig.folder.path.getChildFile ("marked.twpreset");
    const std::string mark = "\xef\xbb\xbf";

    // In blocks of just these bytes, so that AddressSanitizer sees a read past their end.
    const auto exactly = [] (const std::string& bytes) { return juce::MemoryBlock (bytes.data(), bytes.size()); };
    // Leaves out the closing zero that hostState writes, so that a reader relying on it would
    // leave the block. The length is put into a single byte, which is enough here: the longest
    // text, marked below, has under 120 bytes, and one above 255 would be announced too short.
    const auto asHostState = [&] (const std::string& text)
    {
        const auto length = (char) text.size();
        return exactly (std::string ("VC2!") + length + std::string (3, '\0') + text);
    };

    // After the mark come nothing, an opening bracket, the first byte of a two-byte character, a
    // zero, and XML that is complete but no state. The zero is appended as a character, so the
    // string keeps it and counts it in its size.
    for (const auto& text : { mark, mark + '<', mark + "\xc3", mark + '\0', mark + "<a/>" })
    {
        const auto state = asHostState (text);
        rig.processor.setStateInformation (state.getData(), (int) state.getSize());
        file.replaceWithData (text.data(), text.size());
        EXPECT_FALSE (rig.processor.setStateFromFile (file));
        ASSERT_EQ (rig.saveState(), before) << text.size();
    }

    // The counterpart to the loop above: with a proper state after it, the mark has to be skipped
    // and not make the load fail.
    const auto marked =
        mark + stateText ("<PARAM id='" + toParameterID (Param::regen) + "' value='77'/>").toStdString();
    file.replaceWithData (marked.data(), marked.size());
    EXPECT_TRUE (rig.processor.setStateFromFile (file));
    EXPECT_EQ (rig.processor.getPlainValue (Param::regen), 77.0f);

    // Puts the first state back, so that the 77 read at the end comes from the host's state and is
    // not left over from the file.
    rig.loadState (before);
    const auto state = asHostState (marked);
    rig.processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (rig.processor.getPlainValue (Param::regen), 77.0f);
}

TEST (State, AnyNameSurvivesTheGuardedReader)
{
    // Holds what a guard might take for markup, and characters of two and three bytes. A real
    // DOCTYPE is rejected, as the states above show, but inside an attribute it arrives escaped
    // and is just text. The comment put in front has a bare ampersand and a tag that must be
    // passed over likewise.
    const auto name = juce::String::fromUTF8 ("<!DOCTYPE \xc3\xa9\xe9\x9f\xb3 & \"a\" 'b' />\n");
    juce::XmlElement element ("Halvane");
    element.setAttribute ("presetName", name);

    const auto read = parseGuardedXml ("<!-- R&D <b> -->" + element.toString());
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->getStringAttribute ("presetName"), name);
}

TEST (State, AFailedSaveKeepsTheName)
{
    Rig rig;
    // The folder "missing" does not exist, so the file cannot be written. The name must change to
    // that of the file after a successful write and not before it.
    EXPECT_FALSE (rig.processor.saveStateToFile (rig.folder.path.getChildFile ("missing/New.twpreset")));
    EXPECT_EQ (rig.processor.getPresetName(), juce::String ("init"));
}

TEST (EditorSize, OnlyASensibleOneIsTakenFromAStateOrTheGlobals)
{
    // The size is taken or refused as a pair: in the fifth and sixth rows one side would do by
    // itself, yet both fall back to 900 x 450. A fraction is dropped, so 600.7 gives 600, which is
    // why the floats can be compared exactly.
    const std::tuple<const char*, float, float> cases[] {
        { "uiWidth='600.7' uiHeight='300.0'", 600, 300 },
        { "uiWidth='300' uiHeight='150'", 300, 150 },
        { "", 900, 450 },
        { "uiWidth='0' uiHeight='0'", 900, 450 },
        { "uiWidth='-600' uiHeight='300'", 900, 450 },
        { "uiWidth='600' uiHeight='99999999999'", 900, 450 },
        { "uiWidth='nan' uiHeight='wide'", 900, 450 },
    };

    for (const auto& [attributes, width, height] : cases)
    {
        Rig rig;
        rig.loadState (hostState (stateText ({}, {}, attributes)));
        // Must be written before the next processor is made, since that one reads it on
        // construction. The root is called Any on purpose: the globals are taken whatever its
        // name.
        rig.folder.path.getChildFile ("hlv_globals.txt")
            .replaceWithText ("<Any " + juce::String (attributes) + " openGLmode='no'/>");
        const HalvaneAudioProcessor next (rig.folder.path);

        for (const auto* processor : { &std::as_const (rig.processor), &next })
            EXPECT_TRUE (processor->uiWidth == width && processor->uiHeight == height) << attributes;

        // Besides checking the option itself, this shows that the file was read in the rows that
        // expect the default size.
        EXPECT_FALSE (next.openGLmode);
    }
}

//==============================================================================
TEST (PresetFolder, TheFirstInstanceInstallsTheBankAndStartsOnDefault)
{
    const Rig rig (Rig::Start::withBank);
    EXPECT_EQ (rig.processor.getPresetName(), juce::String ("Default"));
    EXPECT_EQ (rig.processor.getAlgorithm(), Algorithm::stereo);

    rig.processor.saveGlobals();
    // The whole text is compared, with its CR LF line ends.
    EXPECT_EQ (rig.folder.path.getChildFile ("hlv_globals.txt").loadFileAsString(),
               juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                             "<HLVGlobals uiWidth=\"900.0\" uiHeight=\"450.0\" openGLmode=\"1\"/>\r\n"));
}

TEST (PresetFolder, ReinstallingKeepsTheUsersDefault)
{
    Rig rig (Rig::Start::withBank);
    // 77 differs from the default of 25, so it tells the user's preset from a freshly installed
    // one.
    rig.set (Param::regen, 77);
    ASSERT_TRUE (rig.processor.saveStateToFile (getDefaultPresetFile (rig.folder.path)));

    const auto factory = rig.folder.path.getChildFile ("Factory");
    factory.deleteRecursively();

    // Making this processor is what reinstalls the bank, so the count of 21 factory files has to
    // come after it.
    EXPECT_EQ (HalvaneAudioProcessor (rig.folder.path).getPlainValue (Param::regen), 77.0f);
    EXPECT_EQ (factory.getNumberOfChildFiles (juce::File::findFiles), 21);
}

TEST (PresetFolder, ReinstallingWritesOnlyWhatIsMissing)
{
    Rig rig (Rig::Start::withBank);
    const auto root = rig.folder.path;
    rig.set (Param::regen, 77);

    const char* edited[] { "Factory/03 Ping-Pong.twpreset", "Designer/Loose Wires/Flat Battery.twpreset" };
    const char* deleted[] { "Factory/00 Clean Quarters.twpreset", "Factory/20 Reflector.twpreset" };

    for (const auto* path : edited)
        ASSERT_TRUE (rig.processor.saveStateToFile (root.getChildFile (path)));

    // Taken after the edits and before the deletions. One comparison with it therefore proves both
    // halves: an edited preset written over would differ, and so would a deleted one that had not
    // come back.
    const auto whole = contentsOf (root);

    for (const auto* path : deleted)
        ASSERT_TRUE (root.getChildFile (path).deleteFile());

    const HalvaneAudioProcessor next (root);
    EXPECT_TRUE (contentsOf (root) == whole) << "the edits are kept, and the deleted files come back";
}

TEST (PresetFolder, ReinstallingWritesEverythingElseWhenAFolderLeadsNowhere)
{
    Rig rig (Rig::Start::withBank);
    const TemporaryFolder elsewhere;
    const auto root = rig.folder.path;
    const auto designer = root.getChildFile ("Designer");
    const auto unmounted = elsewhere.path.getChildFile ("Unmounted Drive/Designer");

    // The expected result is the complete installation without anything below Designer, and with
    // the entry that contentsOf gives for a link in its place.
    auto expected = contentsOf (root);
    std::erase_if (expected, [] (const auto& entry) { return entry.first.starts_with ("Designer/"); });
    expected["Designer"] = "link";

    for (const auto* path : { "Designer", "Factory", "User/Default.twpreset" })
        ASSERT_TRUE (root.getChildFile (path).deleteRecursively());

    // The link's target and the folder above it do not exist, so nothing can be written there.
    // That must not stop the installer from restoring the other deleted files.
    ASSERT_TRUE (unmounted.createSymbolicLink (designer, false));

    const HalvaneAudioProcessor next (root);
    EXPECT_TRUE (contentsOf (root) == expected) << "the factory presets, the default and the marker are written";
    EXPECT_EQ (designer.getLinkedTarget(), unmounted);
    // Creating the missing path would fill a place where a drive is mounted later, so not even the
    // parent folder may appear.
    EXPECT_FALSE (unmounted.getParentDirectory().exists());
}

TEST (PresetFolder, ReinstallingWritesNothingThroughALinkedBankFolder)
{
    Rig rig (Rig::Start::withBank);
    const TemporaryFolder elsewhere;
    const auto root = rig.folder.path;
    const auto factory = root.getChildFile ("Factory");
    const auto moved = elsewhere.path.getChildFile ("Factory");

    // Here the link does lead somewhere, unlike in the test before: the folder is moved away and
    // its old path points to the new place.
    ASSERT_TRUE (factory.moveFileTo (moved) && moved.createSymbolicLink (factory, false));

    for (const auto* path :
         { "Factory/00 Clean Quarters.twpreset", "Factory/20 Reflector.twpreset", "User/Default.twpreset" })
        ASSERT_TRUE (root.getChildFile (path).deleteFile());

    // The deletions above went through the link, so this snapshot already lacks the two factory
    // presets, and it must still lack them after the next start.
    const auto kept = contentsOf (elsewhere.path);

    const HalvaneAudioProcessor next (root);
    EXPECT_TRUE (contentsOf (elsewhere.path) == kept) << "the missing factory presets are not written";
    EXPECT_TRUE (factory.isSymbolicLink());
    // The default lies outside the linked folder and is restored, which shows that the installer
    // ran and passed over Factory alone.
    EXPECT_TRUE (getDefaultPresetFile (root).existsAsFile());
}

TEST (PresetFolder, InstancesStartingOnSeveralThreadsLeaveItWhole)
{
    const TemporaryFolder folder;
    const auto start = [&]
    { EXPECT_EQ (HalvaneAudioProcessor (folder.path).getPresetName(), juce::String ("Default")); };

    {
        // Both threads are joined at the end of this block, so the files are counted after both
        // instances are done.
        const std::jthread first (start), second (start);
    }

    const auto files = folder.path.findChildFiles (juce::File::findFiles, true);
    EXPECT_EQ (files.size(), 106);

    for (const auto& file : files)
        EXPECT_TRUE (HalvaneAudioProcessor::isLoadableState (parseGuardedXml (file).get())) << file.getFileName();
}

TEST (PresetFolder, ThePlugInWorksWithoutOne)
{
    const TemporaryFolder folder;
    const auto obstacle = folder.path.getChildFile ("a file"); // which stops the superuser too
    obstacle.create();

    // The preset folder would have to lie inside a plain file, so it can be neither made nor read.
    // Saving the globals then has to fail quietly.
    HalvaneAudioProcessor processor (obstacle.getChildFile ("HLV"));
    processor.saveGlobals();
    processor.prepareToPlay (48000.0, 64);

    juce::AudioBuffer<float> buffer (4, 64);
    juce::MidiBuffer midi;
    // A new buffer's samples are not initialised, so it is cleared before the single impulse is
    // put in.
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    processor.processBlock (buffer, midi);

    EXPECT_EQ (processor.getPresetName(), juce::String ("init"));
    // The impulse comes out in the sample in which it went in, at the square root of one half; the
    // state is the built-in one, as the name shows.
    EXPECT_NEAR (buffer.getSample (0, 0), 0.7071f, 0.001f);
}
