#pragma once

#include "hosting/HostedPlugin.h"
#include "preview/Clip.h"

// The functions on files throw std::runtime_error, with one line for the user, when they fail.

/** A mono file is read into both channels. */
Clip readWav (const juce::File&);

/** Replaces the file whole or not at all. */
void writeWav (const Clip&, const juce::File&);

/** A preset file as a host state. */
juce::MemoryBlock readPreset (const juce::File&);

/** The clip through the plug-in, followed by its echoes until they have died. Endless ones fade after a minute. */
Clip renderWithTail (HostedPlugin&, Clip);
