#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <filesystem>

/** Points the process at an empty home folder, removed with this object, so that the user's own presets and settings
    are neither read nor changed. */
class TemporaryHome
{
public:
    TemporaryHome()
    {
        folder.createDirectory();

        // Xlib looks for the display's key in the home folder.
        const auto realHome = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        setenv ("XAUTHORITY", realHome.getChildFile (".Xauthority").getFullPathName().toRawUTF8(), 0);

        pointAt ("HOME", folder);
        pointAt ("XDG_CONFIG_HOME", folder.getChildFile (".config"));
        pointAt ("XDG_CACHE_HOME", folder.getChildFile (".cache"));
        pointAt ("XDG_DATA_HOME", folder.getChildFile (".local/share"));
    }

    ~TemporaryHome()
    {
        std::error_code error; // JUCE would list names that are not UTF-8, and a socket as a folder
        std::filesystem::remove_all (folder.getFullPathName().toStdString(), error);
    }

private:
    static void pointAt (const char* variable, const juce::File& target)
    {
        setenv (variable, target.getFullPathName().toRawUTF8(), 1);
    }

    const juce::File folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("halvane-" + juce::Uuid().toString());

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
