#pragma once

#include <juce_core/juce_core.h>

constexpr auto presetExtension = ".twpreset";

/** Where all instances on this machine keep their presets and the globals file. */
juce::File getDefaultPresetFolder();

/** The preset that a new instance starts on. */
juce::File getDefaultPresetFile (const juce::File& presetFolder);

/** Unpacks the embedded bank unless its last factory preset is there, or the file that stands in for it where it could
    not be written. Only missing files are written: none that exists is replaced, and none whose path passes through a
    link. One that cannot be written stops none of the others. */
void installFactoryPresets (const juce::File& presetFolder);
