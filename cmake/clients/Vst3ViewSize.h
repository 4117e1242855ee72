#pragma once

// Included by the mended copy of JUCE's VST3 client, after JUCE's headers.

namespace halvane
{
/** The size that a view answers to a host that asks whether it may take the given one, in the editor's pixels: the
    largest of the constrainer's fixed proportions within it and the limits, in whole pixels, or the size kept within
    the limits where the proportions are free. Where a width and a height of the proportions fit, the answer has them:
    JUCE's own answer rounded a half pixel up, so that a host that took it gave the editor another shape, a pixel
    taller than its width allowed. */
inline juce::Rectangle<float> sizeWithin (const juce::ComponentBoundsConstrainer& limits, juce::Rectangle<float> asked)
{
    // Whole pixels, less a little for a size that a host's scale made a hair short of one.
    const auto whole = [] (float length) { return (int) std::floor (length + 1.0e-3f); };
    const auto width = juce::jlimit (limits.getMinimumWidth(), limits.getMaximumWidth(), whole (asked.getWidth()));
    const auto height = juce::jlimit (limits.getMinimumHeight(), limits.getMaximumHeight(), whole (asked.getHeight()));
    const auto ratio = limits.getFixedAspectRatio();

    if (ratio <= 0.0)
        return { (float) width, (float) height };

    const auto fitting = juce::jlimit (limits.getMinimumHeight(), limits.getMaximumHeight(),
                                       std::min (height, (int) std::floor (width / ratio + 1.0e-6)));
    return { (float) juce::roundToInt (fitting * ratio), (float) fitting };
}
} // namespace halvane
