// The two places where the framework asks for the plug-in's objects. They are here so that the processor need not
// know its editor.

#include "editor/PluginEditor.h"

juce::AudioProcessorEditor* HalvaneAudioProcessor::createEditor() { return new HalvaneAudioProcessorEditor (*this); }

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new HalvaneAudioProcessor(); }
