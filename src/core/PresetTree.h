#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** A snapshot of the preset folder, three levels deep and sorted by file name. Every node has a "name", a "path" and
    an "index", which numbers the presets depth first and is -1 for other nodes.

    Hidden entries, files that are not readable XML, pipes, sockets and devices, and names that are not UTF-8 are left
    out. Links are listed as what they lead to, but a link back to a folder that contains it is listed without entries.
*/
class PresetTree
{
public:
    PresetTree() = default;
    explicit PresetTree (const juce::File& presetFolder);

    const juce::ValueTree& getRoot() const { return root; }
    int getPresetCount() const { return presetCount; }

    /** No file if no preset has this number. */
    juce::File findPreset (int index) const;

    // An invalid node is no folder, and has no name, no file and the index 0.
    static bool isFolder (const juce::ValueTree& node);
    static juce::String nameOf (const juce::ValueTree& node) { return node["name"]; }
    static juce::File fileOf (const juce::ValueTree& node) { return node["path"].toString(); }
    static int indexOf (const juce::ValueTree& node) { return node["index"]; }

private:
    /** openFolders: the folders whose entries are being listed, from the preset folder down. */
    void createFolderTree (const juce::File& folder, juce::ValueTree& parent, int depth,
                           juce::Array<juce::File>& openFolders);

    juce::ValueTree root;
    int presetCount = 0;
};
