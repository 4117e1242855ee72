/*
 * Turns the command line into one of three runs: a file rendered through the plug-in, the demo
 * phrase rendered to disk, or a window that plays it. Exceptions from any of them reach
 * initialise, which prints the message and sets the exit code to 1. Only the window leaves stage
 * filled, and so keeps the message loop running.
 */
#include "preview/DemoPhrase.h"
#include "preview/Render.h"
#include "preview/Stage.h"

#include <iostream>
#include <stdexcept>

/** The host behind scripts/run. It plays the demo phrase through the built VST3, or renders a file through it. */
class Preview final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Halvane preview"; }
    const juce::String getApplicationVersion() override { return {}; }

    void initialise (const juce::String&) override
    {
        try
        {
            run (getCommandLineParameterArray());
        }
        catch (const std::exception& failure)
        {
            tell (failure.what());
            setApplicationReturnValue (1);
        }

        // A render has finished by now, and a Stage whose constructor threw leaves the optional
        // empty, so both cases end the program here.
        if (! stage.has_value())
            quit();
    }

    // Destroys the window, the plug-in and the audio device while JUCE's message loop machinery
    // still exists, rather than later with the other members.
    void shutdown() override { stage.reset(); }

private:
    /** One line on stderr. */
    static void tell (const std::string& message) { std::cerr << "scripts/run: " << message << std::endl; }

    void run (const juce::StringArray& arguments)
    {
        juce::Array<juce::File> files;

        for (const auto& argument : arguments)
            files.add (juce::File::getCurrentWorkingDirectory().getChildFile (argument));

        // With two arguments files[2] is out of range, for which juce::Array returns a default
        // File. renderFile takes that to mean no preset.
        if (files.size() == 2 || files.size() == 3)
            renderFile (files[0], files[1], files[2]);
        else if (! files.isEmpty())
            throw std::runtime_error ("usage: scripts/run [IN.wav OUT.wav [PRESET]]");
        else if (juce::Desktop::getInstance().isHeadless())
            renderDemo();
        else
            playDemo();
    }

    void renderFile (const juce::File& input, const juce::File& output, const juce::File& preset) const
    {
        // Tested before any work, since writeWav replaces whatever ordinary file is at the output
        // path.
        if (output == input || output == preset)
            throw std::runtime_error ("the output would overwrite " + output.getFullPathName().toStdString());

        auto clip = readWav (input, tell);
        HostedPlugin plugin (binary);

        if (preset != juce::File())
            plugin.setState (readPreset (preset));

        writeWav (renderWithTail (plugin, std::move (clip)), output);
        std::cout << "Wrote " << output.getFullPathName() << std::endl;
    }

    /** To build/demo.wav, or where the environment's HALVANE_DEMO_WAV says unless it is empty, as in the tests, which
        keep to folders of their own. */
    void renderDemo() const
    {
        auto path = juce::SystemStats::getEnvironmentVariable ("HALVANE_DEMO_WAV", {});
        if (path.isEmpty())
            path = juce::String::fromUTF8 (HALVANE_DEMO_WAV);

        // An absolute path is used as it stands, and a relative one starts from the working
        // directory.
        const auto demo = juce::File::getCurrentWorkingDirectory().getChildFile (path);
        HostedPlugin plugin (binary);
        writeWav (renderWithTail (plugin, synthesiseDemoPhrase (48000)), demo);
        std::cout << "There is no display, so the demo was written to " << demo.getFullPathName() << std::endl;
    }

    void playDemo()
    {
        stage.emplace (binary);
        std::cout << (stage->hasSoundDevice() ? "Playing the demo." : "There is no sound device, so nothing plays.")
                  << " Close the window to end." << std::endl;
    }

    const juce::File binary { juce::String::fromUTF8 (HALVANE_VST3) };
    std::optional<Stage> stage;
};

START_JUCE_APPLICATION (Preview)
