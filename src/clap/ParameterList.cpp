/*
 * Translates between the processor's normalised values and those that the host sees. The
 * constructor builds a list in the processor's order and a map from id to index, and nothing here
 * changes either afterwards, so pointers from find() stay good. The queries look a parameter up,
 * convert with toHost() or fromHost(), and return false for an unknown id or index.
 */
#include "clap/ParameterList.h"

#include "parameters/Parameters.h"

namespace clap
{
namespace
{
constexpr int maxTextLength = 255;
}

double ParameterList::Parameter::toHost (float normalised) const noexcept
{
    // Rounding removes what float arithmetic leaves behind, so that the host gets exact whole
    // numbers: on a range of 0 to 3, a normalised third reads as 1.
    return source.isDiscrete() ? std::round (source.convertFrom0to1 (normalised)) : normalised;
}

float ParameterList::Parameter::fromHost (double value) const noexcept
{
    // The limits are in the host's terms, as toHost() gives them. NaN would pass through the
    // clamp, so callers must turn it away first.
    const auto inRange = std::clamp (value, toHost (0.0f), toHost (1.0f));
    // A discrete value is cut and not rounded. On a range of 0 to 3, 2.9 becomes 2, while 7 has
    // already been clamped to 3.
    return source.isDiscrete() ? source.convertTo0to1 ((float) std::trunc (inRange)) : (float) inRange;
}

ParameterList::ParameterList (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        // A parameter of another kind makes this cast throw, which init() reports to the host as a
        // failure.
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*parameter);
        const auto id = (abi::Id) ranged.paramID.getIntValue();
        jassert (juce::String (id) == ranged.paramID);

        // The size before push_back() is the index that the new entry gets, so this line must come
        // first.
        indexOfId[id] = parameters.size();
        parameters.push_back ({ ranged, id });
    }
}

const ParameterList::Parameter* ParameterList::find (abi::Id id) const noexcept
{
    const auto found = indexOfId.find (id);
    return found != indexOfId.end() ? &parameters[found->second] : nullptr;
}

bool ParameterList::getInfo (uint32_t index, abi::ParamInfo* info) const
{
    if (index >= count())
        return false;

    const auto& parameter = parameters[index];

    *info = { .id = parameter.id,
              .flags = (parameter.source.isDiscrete() ? abi::ParamInfo::isStepped : 0)
                       | (parameter.source.isAutomatable() ? abi::ParamInfo::isAutomatable : 0),
              .cookie = nullptr,
              .name = {},
              .group = {},
              .minValue = parameter.toHost (0.0f),
              .maxValue = parameter.toHost (1.0f),
              .defaultValue = parameter.toHost (parameter.source.getDefaultValue()) };

    parameter.source.getName (maxTextLength).copyToUTF8 (info->name, sizeof (info->name));
    return true;
}

bool ParameterList::getValue (abi::Id id, double* value) const
{
    const auto* parameter = find (id);

    if (parameter == nullptr)
        return false;

    *value = parameter->toHost (parameter->source.getValue());
    return true;
}

bool ParameterList::valueToText (abi::Id id, double value, char* text, uint32_t capacity) const
{
    const auto* parameter = find (id);

    // Without any capacity there is no room even for the terminator.
    if (parameter == nullptr || std::isnan (value) || capacity == 0)
        return false;

    // CLAP has no place for a unit but the text itself.
    const auto number = parameter->source.getText (parameter->fromHost (value), maxTextLength);
    const auto unit = parameter->source.getLabel();
    (unit.isEmpty() ? number : number + " " + unit).copyToUTF8 (text, capacity);
    return true;
}

bool ParameterList::textToValue (abi::Id id, const char* text, double* value) const
{
    const auto* parameter = find (id);

    if (parameter == nullptr)
        return false;

    const auto normalised = valueForTypedText (parameter->source, juce::String::fromUTF8 (text));

    // Text that yields no value fails, and so does NaN, which the clamp below would let through.
    if (! normalised || std::isnan (*normalised))
        return false;

    *value = parameter->toHost (std::clamp (*normalised, 0.0f, 1.0f));
    return true;
}

juce::StringArray ParameterList::sampleWording() const
{
    juce::StringArray texts;

    // The value is the same each time, so two samples differ by wording alone and not because a
    // parameter has moved.
    for (const auto& parameter : parameters)
        texts.add (parameter.source.getText (0.5f, maxTextLength));

    return texts;
}
} // namespace clap
