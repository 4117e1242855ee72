#pragma once

#include "clap/AbiExtensions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <unordered_map>

namespace clap
{
/** A processor's parameters as a host reads them.

    Every parameter must be a ranged one whose ID is a decimal number, which becomes its CLAP id. A discrete parameter
    takes the whole numbers of its range. The others go from 0 to 1, so that automation lanes follow their skew.
*/
class ParameterList
{
public:
    struct Parameter
    {
        double toHost (float normalised) const noexcept;
        float fromHost (double value) const noexcept;

        juce::RangedAudioParameter& source;
        abi::Id id;
    };

    explicit ParameterList (juce::AudioProcessor&);

    /** By the index that the parameter has in the processor. */
    const Parameter& operator[] (size_t index) const noexcept { return parameters[index]; }

    /** Null for an unknown id. Real-time safe. */
    const Parameter* find (abi::Id) const noexcept;

    uint32_t count() const noexcept { return (uint32_t) parameters.size(); }
    bool getInfo (uint32_t index, abi::ParamInfo*) const;
    bool getValue (abi::Id, double*) const;
    bool valueToText (abi::Id, double, char* text, uint32_t capacity) const;
    bool textToValue (abi::Id, const char* text, double*) const;

    /** Every parameter's text for one fixed value; it differs when a parameter has changed how it words its values. */
    juce::StringArray sampleWording() const;

private:
    std::vector<Parameter> parameters;
    std::unordered_map<abi::Id, size_t> indexOfId;
};
} // namespace clap
