// The scanners of real hosts. They end with 0 even on a bad file, so only their output counts.

#include "hosts/HostFixtures.h"

#include <gmock/gmock.h>

namespace
{
using testing::HasSubstr;

std::string ardourScan (const juce::String& scanner, const char* plugin)
{
    // The closing slash matters, because the scanner's name is appended directly.
    const juce::String folder ("/usr/lib/ardour7/");
    return run ({ "LD_LIBRARY_PATH=" + folder, folder + scanner, "-f", shipped (plugin).getFullPathName() }).output;
}

std::string qtractorScan (const juce::String& format, const char* plugin)
{
    const auto request = format + ":" + shipped (plugin).getFullPathName();
    // The path reaches sh as $0, an argument of its own, so the shell does not parse it as part of
    // the script. echo then hands the request to the scanner's standard input as one line.
    return run ({ "sh", "-c", "echo \"$0\" | /usr/lib/x86_64-linux-gnu/qtractor/qtractor_plugin_scan", request })
        .output;
}

TEST (Scanners, ArdourAcceptsTheVst3AndTheVst2)
{
    EXPECT_THAT (ardourScan ("ardour-vst3-scanner", "linux/Halvane.vst3"), HasSubstr ("Found Plugin: Halvane"));
    EXPECT_THAT (ardourScan ("ardour-vst-scanner", "linux/Halvane.so"), HasSubstr ("Found Plugin: '1VLH' Halvane"));
}

TEST (Scanners, QtractorAcceptsTheClapAndTheVst2)
{
    // The CLAP is expected to report 2:2 where the VST2 reports 4:2.
    EXPECT_THAT (qtractorScan ("CLAP", "linux/Halvane.clap"), HasSubstr ("CLAP|Halvane|2:2|0:0|108:0|GUI"));
    EXPECT_THAT (qtractorScan ("VST2", "linux/Halvane.so"), HasSubstr ("VST|Halvane|4:2|0:0|108:0|GUI"));
}
} // namespace
