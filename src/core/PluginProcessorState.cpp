/*
 * Turns the plug-in's settings into XML and back, for host projects, preset files and the globals
 * file. Saves of the sound go through saveStateToXML(); loads from host data or a file meet in
 * loadStateFromXML(), which checks the element before it touches anything. A load holds a
 * ScopedSuspension, so the chain is this thread's own while connections and parameters are
 * replaced and the resulting marks applied. The editor's size travels with host state and globals,
 * but is not written to presets.
 */
#include "core/GuardedXml.h"
#include "core/SafeFiles.h"
#include "core/ScopedSuspension.h"
#include "core/SignalChain.h"
#include "parameters/StoredNumber.h"

namespace
{
constexpr auto parametersTag = "Parameters", parameterTag = "PARAM", idName = "id", valueName = "value";
constexpr auto presetNameName = "presetName", widthName = "uiWidth", heightName = "uiHeight";
constexpr auto openGLName = "openGLmode", globalsFileName = "hlv_globals.txt";

/** Files list the parameters by their IDs as text: "0", "1", "10", "100", ... That also puts Loop behind the two
    Sync switches, which turn it off.
*/
const auto& parametersInFileOrder()
{
    // Sorted once, on the first call, then shared by saving and loading. Comparing as text puts
    // "10" ahead of "2".
    static const auto sorted = []
    {
        auto ids = allParameters;
        std::ranges::sort (ids, {}, [] (Param id) { return std::to_string ((int) id); });
        return ids;
    }();

    return sorted;
}

// Takes the first match in any letter case, among direct children only, or returns null.
const juce::XmlElement* findChild (const juce::XmlElement& parent, juce::StringRef tag)
{
    for (const auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}

/** The finite values that the element gives. */
ParameterArray<std::optional<float>> storedValues (const juce::XmlElement& parametersElement)
{
    ParameterArray<std::optional<float>> values {};

    for (const auto* child : parametersElement.getChildIterator())
    {
        const auto& text = child->getStringAttribute (idName);
        // The length limit keeps long digit strings away from the integer conversion, where they
        // could overflow.
        const auto id = text.length() <= 3 ? parameterWithNumber (text.getIntValue()) : std::nullopt;
        // The fallback is not finite, so the test below drops a missing value.
        const auto value = storedNumber (*child, valueName, HUGE_VAL);

        // The ID must match its text exactly: "07" reads as 7, whose ID is "7", so it is skipped.
        // If an ID occurs twice, the later usable value wins. The clamp comes before the cast
        // because a double such as 1e300 does not fit a float.
        if (id && toParameterID (*id) == text && std::isfinite (value))
            values[*id] = (float) std::clamp (value, -1.0e9, 1.0e9);
    }

    return values;
}

void addEditorSize (juce::XmlElement& element, const HalvaneAudioProcessor& processor)
{
    element.setAttribute (widthName, (double) processor.uiWidth);
    element.setAttribute (heightName, (double) processor.uiHeight);
}

bool writeXmlFile (const juce::XmlElement& element, const juce::File& file)
{
    // The whole text is built in memory first, so replaceFile() receives it in one piece.
    juce::MemoryOutputStream text;
    element.writeTo (text);
    return replaceFile (file, text.getMemoryBlock());
}
} // namespace

void HalvaneAudioProcessor::saveStateToXML (juce::XmlElement& element) const
{
    // Keeps a load from falling between the name, the parameters and the connections. The name's
    // lock is taken inside this one, so code that needs both must keep that order.
    const juce::ScopedLock lock (stateLock);

    element = juce::XmlElement (stateTag);
    element.setAttribute (presetNameName, getPresetName());
    element.setAttribute ("pluginVersion", JucePlugin_VersionCode);

    auto* parametersElement = element.createNewChildElement (parametersTag);

    for (const auto id : parametersInFileOrder())
    {
        auto* child = parametersElement->createNewChildElement (parameterTag);
        child->setAttribute (idName, toParameterID (id));
        // Stored in the parameter's own unit, not 0 to 1; loadParameters() converts it back.
        child->setAttribute (valueName, (double) getPlainValue (id));
    }

    element.addChildElement (modRouter.createXml().release());
}

bool HalvaneAudioProcessor::isLoadableState (const juce::XmlElement* element)
{
    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (stateTag))
        return false;

    // Only the presence of an algorithm entry is tested. If its value is unusable, the load still
    // goes ahead with the default algorithm.
    const auto* parametersElement = findChild (*element, parametersTag);
    return parametersElement != nullptr
           && parametersElement->getChildByAttribute (idName, toParameterID (Param::algorithm)) != nullptr;
}

bool HalvaneAudioProcessor::loadStateFromXML (const juce::XmlElement* element)
{
    if (! isLoadableState (element))
        return false;

    {
        // Taken after the check, so a refused state leaves the chain with its owner.
        const ScopedSuspension suspension (*this);
        setPresetName (element->getStringAttribute (presetNameName));

        // Modulation ends before the connections that drive it are replaced.
        chain->endModulation();
        modRouter.loadFromXml (findChild (*element, ModRouter::XmlElementName));
        // The check above has already found this child, so it cannot be null; the connections may
        // be absent, and then the router is given null.
        loadParameters (*findChild (*element, parametersTag));
        // The new values have only left marks so far. They are applied while the chain is still
        // held, and the ramps are settled after that because these changes can start them.
        applyPendingChanges();
        chain->settleRamps();
    }

    // Outside the scope above, so the host is told once the suspension has ended.
    updateHostDisplay (ChangeDetails().withProgramChanged (true));
    return true;
}

/** A parameter without a usable value takes its default. */
void HalvaneAudioProcessor::loadParameters (const juce::XmlElement& parametersElement)
{
    const auto stored = storedValues (parametersElement);

    const auto load = [&] (Param id)
    {
        auto& target = parameter (id);
        // The default is held as 0 to 1 and is converted to the unit of the stored values before
        // the two are compared.
        const auto value = stored[id].value_or (target.convertFrom0to1 (target.getDefaultValue()));

        // Equal values are skipped, so the host is not notified of parameters that stay as they
        // are.
        if (value != getPlainValue (id))
            target.setValueNotifyingHost (target.convertTo0to1 (value));
    };

    load (Param::algorithm); // first, so that the algorithm that will play is the one to receive the rest

    // With the lock set Mix is passed over altogether, so a state without a Mix value does not
    // reset it to its default either.
    for (const auto id : parametersInFileOrder())
        if (id != Param::mix || ! mixLock)
            load (id);
}

//==============================================================================
void HalvaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement element (stateTag);
    saveStateToXML (element);
    addEditorSize (element, *this);

    destData.reset();
    copyXmlToBinary (element, destData);
}

void HalvaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A failed parse hands over null, which the load refuses. The size is taken only from an
    // element that has loaded.
    if (const auto element = parseGuardedHostState (data, sizeInBytes); loadStateFromXML (element.get()))
        takeEditorSize (*element);
}

bool HalvaneAudioProcessor::setStateFromFile (const juce::File& file)
{
    // Leaves the editor's size alone, even if the file holds one.
    return loadStateFromXML (parseGuardedXml (file).get());
}

bool HalvaneAudioProcessor::saveStateToFile (const juce::File& file)
{
    juce::XmlElement element (stateTag);
    saveStateToXML (element);

    if (! writePresetFile (std::move (element), file))
        return false;

    // Reached only after a successful write, so a failed save keeps the old name.
    setPresetName (file.getFileNameWithoutExtension());
    return true;
}

bool HalvaneAudioProcessor::writePresetFile (juce::XmlElement state, const juce::File& file)
{
    // Overwrites the name inside the state, so a preset always carries its file's name: "Soft Pad"
    // for a file called "Soft Pad" plus extension.
    state.setAttribute (presetNameName, file.getFileNameWithoutExtension());
    return writeXmlFile (state, file);
}

juce::String HalvaneAudioProcessor::getPresetName() const
{
    const juce::ScopedLock lock (nameLock);
    return presetName;
}

void HalvaneAudioProcessor::setPresetName (const juce::String& newName)
{
    const juce::ScopedLock lock (nameLock);
    presetName = newName;
}

//==============================================================================
void HalvaneAudioProcessor::loadGlobals()
{
    if (const auto element = parseGuardedXml (presetFolder.getChildFile (globalsFileName)))
    {
        takeEditorSize (*element);
        // A file without this attribute gives false, whereas without a readable file the current
        // mode stays.
        openGLmode = element->getBoolAttribute (openGLName);
    }
}

void HalvaneAudioProcessor::saveGlobals() const
{
    juce::XmlElement element ("HLVGlobals");
    addEditorSize (element, *this);
    element.setAttribute (openGLName, openGLmode ? 1 : 0);
    writeXmlFile (element, presetFolder.getChildFile (globalsFileName));
}

/** A size outside the editor's own limits is taken as it is, but not one that no screen could show. */
void HalvaneAudioProcessor::takeEditorSize (const juce::XmlElement& element)
{
    // NaN fails both comparisons and is refused too.
    const auto isSensible = [] (double pixels) { return 16.0 <= pixels && pixels <= 8192.0; };
    const auto width = storedNumber (element, widthName), height = storedNumber (element, heightName);

    // Both sides change or neither does: 1200 by 9000 is ignored, while 900.7 by 450.2 becomes 900
    // by 450.
    if (isSensible (width) && isSensible (height))
    {
        uiWidth = (float) std::floor (width);
        uiHeight = (float) std::floor (height);
    }
}
