#pragma once

#include <juce_core/juce_core.h>

/** A number from a file or a host's state. One with an exponent so long that it would overflow JUCE's reader counts as
    missing.
*/
inline double storedNumber (const juce::XmlElement& element, juce::StringRef attribute, double whenMissing = 0.0)
{
    const auto exponent = element.getStringAttribute (attribute).fromFirstOccurrenceOf ("e", false, true);
    const auto isTooLong = exponent.initialSectionContainingOnly ("+-0123456789").length() > 8;
    return isTooLong ? whenMissing : element.getDoubleAttribute (attribute, whenMissing);
}
