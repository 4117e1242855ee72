#pragma once

#include "editor/PluginEditor.h"
#include "editor/presets/PresetViewer.h"
#include "editor/presets/SavePanel.h"
#include "support/Mouse.h"
#include "support/Rig.h"
#include "support/Screen.h"

/** An open editor without a window, with a screen and a mouse. Time passes only when the test calls tick(). */
struct OpenEditor
{
    explicit OpenEditor (HalvaneAudioProcessor& processor) : editor (processor) {}

    void tick() { editor.tick(); }

    /** Every component of a type, from the back to the front. */
    template <typename Type>
    std::vector<Type*> all()
    {
        std::vector<Type*> found;
        collect (editor, found);
        return found;
    }

    /** The first component of a type that has the component ID or name; without one, the first of all. */
    template <typename Type = juce::Component>
    Type& find (const juce::String& idOrName = {})
    {
        for (auto* component : all<Type>())
            if (idOrName.isEmpty() || component->getComponentID() == idOrName || component->getName() == idOrName)
                return *component;

        throw std::runtime_error ("there is no component " + idOrName.toStdString());
    }

    AdvancedKnob& knob (Param id) { return find<AdvancedKnob> (toParameterID (id)); }

    juce::Rectangle<int> boundsOf (const juce::Component& component) const
    {
        return editor.getLocalArea (&component, component.getLocalBounds());
    }

    void click (const juce::String& idOrName) { mouse.click (find (idOrName)); }

    /** Clicks the page's icon: 0 levels, 1 diffusion, 2 algorithm. */
    void selectPage (int number)
    {
        const auto selector = boundsOf (find<PageSelector>());
        mouse.click (selector.getCentre().translated (0, (1 - number) * selector.getHeight() / 3));
    }

    /** Opens the browser's save panel, and gives where it is reached and where it is answered: the browser's button,
        its Save Preset, the panel's name field and its Save. */
    std::vector<juce::Point<int>> openSavePanel()
    {
        const auto centre = [this] (const juce::Component& c) { return boundsOf (c).getCentre(); };
        std::vector places { centre (find ("Presets")) };
        click ("Presets");

        const auto& saveButton = *find<PresetViewer>().findChildWithID ("5");
        places.push_back (centre (saveButton));
        mouse.click (saveButton);

        const auto& panel = find<SavePanel>();
        const auto isField = [] (auto* child) { return dynamic_cast<juce::TextEditor*> (child) != nullptr; };
        places.push_back (centre (**std::ranges::find_if (panel.getChildren(), isField)));
        places.push_back (centre (*panel.findChildWithID ("COMMIT")));
        return places;
    }

    HalvaneAudioProcessorEditor editor;
    Mouse mouse { editor };
    Screen& screen = Screen::attachTo (editor);

private:
    template <typename Type>
    static void collect (const juce::Component& parent, std::vector<Type*>& found)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* match = dynamic_cast<Type*> (child))
                found.push_back (match);

            collect (*child, found);
        }
    }
};

/** A processor in its small host, with its editor open. */
struct EditorRig : Rig, OpenEditor
{
    explicit EditorRig (Start start = Start::bare) : Rig (start), OpenEditor (processor) {}
};
