#pragma once

#include "support/ForeignNames.h"
#include "support/Rig.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>

inline juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

/** Every path below a folder, with a file's bytes, "folder", "link", or "special" for a pipe, a socket or a device.
    Below a folder that cannot be read, nothing; in one that cannot be entered, "unknown" for each entry. */
using Contents = std::map<std::string, std::string>;

inline Contents contentsOf (const juce::File& folder)
{
    namespace fs = std::filesystem;
    const fs::path top (folder.getFullPathName().toStdString());
    Contents contents;

    // Through the standard library alone, as names need not be UTF-8.
    for (const auto& entry : fs::recursive_directory_iterator (top, fs::directory_options::skip_permission_denied))
    {
        std::error_code error;
        const auto type = entry.symlink_status (error).type();
        const auto isFile = type == fs::file_type::regular;
        std::string bytes;

        if (isFile) // reading a pipe would wait for a writer
        {
            std::ifstream stream (entry.path(), std::ios::binary);
            bytes.assign (std::istreambuf_iterator<char> (stream), {});
        }

        const auto kind = error                              ? "unknown"
                          : type == fs::file_type::symlink   ? "link"
                          : type == fs::file_type::directory ? "folder"
                                                             : "special";
        contents[entry.path().lexically_relative (top)] = isFile ? bytes : kind;
    }

    return contents;
}

/** Puts each of those names in the folder as a preset, and as a folder that holds one. Nothing listed through JUCE
    may reach them. */
inline void writeForeignNames (const juce::File& folder)
{
    const std::filesystem::path top (folder.getFullPathName().toStdString());
    std::filesystem::create_directories (top);

    for (const auto& [what, bytes] : foreignNames)
    {
        const std::string name (bytes);
        const auto preset = std::string ("<Halvane presetName='") + what + "'/>";
        std::ofstream (top / (name + ".twpreset")) << preset;
        std::filesystem::create_directory (top / name);
        std::ofstream (top / name / "inside.twpreset") << preset;
    }
}

/** A processor with the bank installed, and a folder beside its preset folder that nothing should touch unasked. */
struct PresetSandbox : testing::Test
{
    PresetSandbox() { write (outside.getChildFile ("secret.twpreset"), "<Halvane presetName='Secret'/>"); }

    static juce::File write (const juce::File& file, const juce::String& text)
    {
        EXPECT_TRUE (file.create().wasOk() && file.replaceWithText (text));
        return file;
    }

    juce::File at (const char* path) const { return root.getChildFile ("./" + utf8 (path)); }

    /** The paths in the sandbox that were added, removed or rewritten while the action ran. */
    std::vector<std::string> changedBy (const std::function<void()>& action) const
    {
        const auto before = contentsOf (sandbox.path);
        action();

        Contents changes;
        std::ranges::set_symmetric_difference (before, contentsOf (sandbox.path),
                                               std::inserter (changes, changes.end()));

        std::vector<std::string> paths;
        std::ranges::transform (changes, std::back_inserter (paths), &Contents::value_type::first);
        return paths;
    }

    TemporaryFolder sandbox;
    const juce::File root = sandbox.path.getChildFile ("HLV");
    const juce::File outside = sandbox.path.getChildFile ("Outside");
    HalvaneAudioProcessor processor { root };
};
