/*
 * Reads the preset folder once, at construction, into a ValueTree that later lookups search
 * without listing the disk again. The walk goes depth first, carrying the levels still allowed and
 * the stack of folders being listed. Presets take their numbers from a running count on the way,
 * so the sort order of the entries decides the numbering.
 */
#include "core/PresetTree.h"

#include "core/GuardedXml.h"
#include "core/PresetFolder.h"
#include "core/SafeFiles.h"

namespace
{
enum class NodeType
{
    root,
    folder,
    preset
};

// Indexed by NodeType, so both must keep the same order.
constexpr const char* typeString[] { "Root", "Folder", "Preset" };

/** Levels of folders whose entries are listed, below the preset folder itself. */
constexpr int scanDepth = 2;

juce::ValueTree makeNode (NodeType type, const juce::String& name, const juce::File& file, int index = -1)
{
    return { typeString[(int) type], { { "name", name }, { "path", file.getFullPathName() }, { "index", index } } };
}

juce::Array<juce::File> sortedEntriesOf (const juce::File& folder)
{
    // A folder that cannot be listed counts as empty, and still gets its node.
    auto entries = entriesOf (folder).value_or (juce::Array<juce::File> {});
    entries.removeIf ([] (const juce::File& entry) { return entry.isHidden(); });

    std::sort (entries.begin(), entries.end(),
               [] (const juce::File& a, const juce::File& b)
               {
                   // Names that differ only in case tie here; the second comparison keeps their
                   // order, and so the preset numbers, steady where file names are case-sensitive.
                   const auto order = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
                   return order != 0 ? order < 0 : a < b;
               });

    return entries;
}

/** Whether a folder is a link back to one of the folders whose entries are being listed, which would list them again
    inside themselves. Without a link, no folder can lead back. */
bool leadsBack (const juce::File& folder, const juce::Array<juce::File>& openFolders)
{
    const auto isSameAs = [&] (const juce::File& openFolder)
    {
        std::error_code error;
        // An error counts as no match; the depth limit still ends the walk.
        return std::filesystem::equivalent (pathOf (folder), pathOf (openFolder), error);
    };

    return folder.isSymbolicLink() && std::ranges::any_of (openFolders, isSameAs);
}

juce::ValueTree searchTree (const juce::ValueTree& node, int index)
{
    // The root matches -1, but its path is empty, so findPreset (-1) gives no file.
    if (PresetTree::indexOf (node) == index)
        return node;

    for (const auto& child : node)
        if (auto found = searchTree (child, index); found.isValid())
            return found;

    return {};
}
} // namespace

PresetTree::PresetTree (const juce::File& presetFolder) : root (makeNode (NodeType::root, "Presets", {}))
{
    juce::Array<juce::File> openFolders;
    createFolderTree (presetFolder, root, scanDepth, openFolders);
}

juce::File PresetTree::findPreset (int index) const { return fileOf (searchTree (root, index)); }

bool PresetTree::isFolder (const juce::ValueTree& node) { return node.hasType (typeString[(int) NodeType::folder]); }

void PresetTree::createFolderTree (const juce::File& folder, juce::ValueTree& parent, int depth,
                                   juce::Array<juce::File>& openFolders)
{
    openFolders.add (folder);

    for (const auto& entry : sortedEntriesOf (folder))
    {
        if (kindOf (entry) == FileKind::folder)
        {
            auto node = makeNode (NodeType::folder, entry.getFileName(), entry);

            // With scanDepth 2, folders are listed at depths 2, 1 and 0; one found at depth 0
            // becomes a node without entries.
            if (depth > 0 && ! leadsBack (entry, openFolders))
                createFolderTree (entry, node, depth - 1, openFolders);

            parent.appendChild (node, nullptr);
        }
        else if (const auto xml = entry.hasFileExtension (presetExtension) ? parseGuardedXml (entry) : nullptr)
        {
            const auto name = xml->getStringAttribute ("presetName");
            parent.appendChild (makeNode (NodeType::preset, name, entry, presetCount++), nullptr);
        }
    }

    // Only ancestors stay on the stack, so a link to a sibling already listed is listed again.
    openFolders.removeLast();
}
