#pragma once

#include <juce_graphics/juce_graphics.h>

// Every colour of the interface. All are opaque; withAlphaByte() makes the translucent shades.
inline const juce::Colour colorDark1 { 0xff111111 };
inline const juce::Colour colorDark2 { 0xff171717 };
inline const juce::Colour colorLight1 { 0xfff5f5f5 };
inline const juce::Colour colorLight2 { 0xffaaa6a6 };
inline const juce::Colour colorHighlight1 { 0xff86cf7a };
inline const juce::Colour colorHighlight2 { 0xff4aa0a0 };
inline const juce::Colour colorHighlight3 { 0xffd3c55f };
inline const juce::Colour shadow1 { 0xff393e44 }; // the three shadows belong to the palette, though nothing draws them
inline const juce::Colour shadow2 { 0xff101316 };
inline const juce::Colour shadow3 { 0xff21272c };

inline juce::Colour withAlphaByte (juce::Colour colour, juce::uint8 alpha) { return colour.withAlpha (alpha); }
