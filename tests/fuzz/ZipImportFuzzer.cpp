/*
 * Imports each input as an archive into a prepared folder and compares surveys of the sandbox
 * taken before and after. An accepted archive may change the target alone, and a refused one
 * nothing at all.
 */
#include "core/PresetFiles.h"
#include "core/PresetTree.h"
#include "fuzz/Fuzzing.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace
{
namespace fs = std::filesystem;

/** The size of each file below a folder, and 0 for anything else. Links are not followed. */
std::map<fs::path, uintmax_t> survey (const fs::path& folder, const fs::path& leftOut = {})
{
    std::map<fs::path, uintmax_t> found;

    for (fs::recursive_directory_iterator entry (folder), end; entry != end; ++entry)
    {
        found[entry->path()] = fs::is_regular_file (entry->symlink_status()) ? entry->file_size() : 0;

        // The folder left out keeps its own entry with size 0, but what lies in it is not visited.
        if (entry->path() == leftOut)
            entry.disable_recursion_pending();
    }

    return found;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const TemporaryFolder sandbox;
    const fs::path root = sandbox.path.getFullPathName().toStdString();
    const auto outside = root / "outside", presets = outside / "presets", target = presets / "target";

    // Things for an entry to run into.
    fs::remove_all (outside);
    fs::create_directories (target / "folder");
    // The link leads to the target's grandparent, so an entry such as link/x would land outside
    // the target if it were followed.
    fs::create_directory_symlink (outside, target / "link");
    std::ofstream (target / "file") << "kept";

    const auto everything = survey (root), surroundings = survey (root, target);
    juce::MemoryInputStream archive (data, size, false);

    if (importArchive (archive, juce::File (target.string()), 1 << 20).imported)
    {
        require (survey (root, target) == surroundings, "nothing changes outside the target");
        // Browsing from the parent folder makes the tree cope with whatever names and files the
        // import has left.
        const PresetTree browsed { juce::File (presets.string()) };
    }
    else
    {
        require (survey (root) == everything, "a refused archive changes nothing");
    }

    return 0;
}
