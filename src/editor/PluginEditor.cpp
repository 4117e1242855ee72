/*
 * Builds the window, lays it out and ties its controls to the processor. News from the processor
 * arrives by polling: each timer tick runs followProcessor, which refreshes the attachments, the
 * preset's name and whatever depends on the algorithm, and then updates the pages. Clicks travel
 * the other way, through the callbacks set in connectControls. The page number and the size are
 * written to the processor as they change, and the constructor of the next window starts from
 * them. Layout, sliding and the painted grip each build an EditorGrid from the current bounds, so
 * they agree on the proportions.
 */
#include "editor/PluginEditor.h"

#include "editor/EditorGrid.h"

namespace
{
// The modulation page's top edge, in rows.
constexpr float loweredModulationPage = 8.0f, raisedModulationPage = 1.1f;
constexpr int slideMilliseconds = 200;
} // namespace

HalvaneAudioProcessorEditor::HalvaneAudioProcessorEditor (HalvaneAudioProcessor& owner)
    : AudioProcessorEditor (owner), audioProcessor (owner)
{
    setOpaque (true);
    addChildren();
    connectControls();

    // The callbacks are already connected, so both controls are set without notification. showPage
    // is then called directly, because addChildren has left all three panels visible.
    modButton.setToggleState (audioProcessor.modPanelOpen, juce::dontSendNotification);
    pageSelector.setValue (audioProcessor.panelIndex, juce::dontSendNotification);
    showPage (audioProcessor.panelIndex);
    followProcessor();

    sizeLimits.setSizeLimits (450, 225, 1800, 900);
    sizeLimits.setFixedAspectRatio (EditorGrid::widthPerHeight);
    setConstrainer (&sizeLimits);
    // The first change of size runs resized(), which needs the children in place and also stores
    // the size in the processor.
    setSize ((int) audioProcessor.uiWidth, (int) audioProcessor.uiHeight);

    startTimer (tickMilliseconds);
}

HalvaneAudioProcessorEditor::~HalvaneAudioProcessorEditor()
{
    openGL.detach(); // first of all, because its thread paints the components
    stopTimer();
    // Members are destroyed in reverse order of declaration, which would take the controls before
    // the attachments. Clearing these here lets go while the controls still exist.
    attachments.clear();
}

// In the constructor the editor is in no window yet, so attaching has to wait for this call. It
// may come several times; once a context is attached, attachIfPossible ignores the rest.
void HalvaneAudioProcessorEditor::parentHierarchyChanged()
{
    if (audioProcessor.openGLmode)
        openGL.attachIfPossible (*this);
}

void HalvaneAudioProcessorEditor::addChildren()
{
    // From the back to the front.
    for (auto* child : std::initializer_list<Component*> { &faceplate, &mainStrip, &presetStrip, &aboutButton,
                                                           &modButton, &pageSelector, &levelsPage, &diffusionPage,
                                                           &algorithmPage, &modulationPage })
        addAndMakeVisible (child);

    // Both overlays start hidden. The resizer is added between them, so it stays within reach over
    // the open browser but lies beneath the splash.
    addChildComponent (presetViewer);
    addAndMakeVisible (cornerResizer);
    addChildComponent (aboutSplash);
}

void HalvaneAudioProcessorEditor::connectControls()
{
    presetStrip.presetsButton.onClick = [this] { showBrowser (! presetViewer.isVisible()); };
    presetStrip.previousButton.onClick = [this] { stepPreset (-1); };
    presetStrip.nextButton.onClick = [this] { stepPreset (1); };
    aboutButton.onClick = [this] { aboutSplash.open(); };
    modButton.onClick = [this] { slideModulationPage(); };
    pageSelector.onValueChange = [this] { showPage (pageSelector.getPage()); };
}

// The main strip and the pages receive the editor as their EditorServices while it is still being
// constructed. The processor reference and the attachments are declared ahead of them, so a call
// from their constructors finds both ready.
void HalvaneAudioProcessorEditor::attachSlider (Param id, juce::Slider& slider)
{
    attachments.attach (audioProcessor.parameter (id), slider);
}

void HalvaneAudioProcessorEditor::attachButton (Param id, juce::Button& button)
{
    attachments.attach (audioProcessor.parameter (id), button);
}

//==============================================================================
void HalvaneAudioProcessorEditor::tick()
{
    followProcessor();

    mainStrip.update();
    modulationPage.update();

    for (auto* page : panels)
        page->update();

    aboutSplash.update();
}

void HalvaneAudioProcessorEditor::followProcessor()
{
    attachments.refresh();
    presetStrip.show (audioProcessor.getPresetName(), presetViewer.isVisible());

    // std::exchange stores the new algorithm and hands back the one shown before. At first that is
    // an empty optional, which equals no algorithm, so the first call always goes through; later
    // ones do only after a change.
    if (const auto algorithm = audioProcessor.getAlgorithm(); std::exchange (shownAlgorithm, algorithm) != algorithm)
    {
        mainStrip.setAlgorithm (algorithm);
        modulationPage.setModDest (audioProcessor.getDefaultModTarget (algorithm), false);
    }
}

// The number indexes the panels and has to lie between 0 and 2.
void HalvaneAudioProcessorEditor::showPage (int number)
{
    audioProcessor.panelIndex = number;

    for (auto* page : panels)
        page->setVisible (page == panels[(size_t) number]);
}

void HalvaneAudioProcessorEditor::showBrowser (bool shouldShow)
{
    presetViewer.setVisible (shouldShow);
    followProcessor();
}

// Closing the browser also runs followProcessor, so the new name appears without waiting for the
// next tick.
void HalvaneAudioProcessorEditor::stepPreset (int delta)
{
    presetViewer.incPreset (delta);
    showBrowser (false);
}

// Only the vertical position changes: to row 1.1 with the button on, to row 8 with it off.
// grid.top is added because the layout may be centred in a taller window.
void HalvaneAudioProcessorEditor::slideModulationPage()
{
    const auto rows = modButton.getToggleState() ? raisedModulationPage : loweredModulationPage;
    const EditorGrid grid (getLocalBounds());
    const auto target = modulationPage.getBounds().withY ((int) (grid.top + rows * grid.row));

    juce::Desktop::getInstance().getAnimator().animateComponent (&modulationPage, target, 1.0f, slideMilliseconds, true,
                                                                 0.0, 0.0);
}

//==============================================================================
void HalvaneAudioProcessorEditor::paint (juce::Graphics& g) { g.fillAll (colorDark1); }

// Draws three dots as a grip in the bottom right corner of the laid-out area: one near the corner,
// one a unit above it and one a unit to its left. Painted here, they stay on top of the children.
void HalvaneAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    const EditorGrid grid (getLocalBounds());
    const auto unit = grid.unit;
    const auto gripDot = inPixels ({ -1.25f, -1.25f, 0.5f, 0.5f }, unit) + grid.area.getBottomRight().toFloat();

    g.setColour (withAlphaByte (colorLight2, 0x80));

    for (const auto& dot : { gripDot, gripDot.translated (0.0f, -unit), gripDot.translated (-unit, 0.0f) })
        g.fillEllipse (dot);
}

// A host may give the window another shape than its own, whatever the constrainer says: the editor is then laid out at
// the largest size of its proportions that fits, centred, and that is the size that the next window opens at.
void HalvaneAudioProcessorEditor::resized()
{
    const EditorGrid grid (getLocalBounds());
    const auto area = grid.area;
    const auto column = grid.column, row = grid.row;

    audioProcessor.uiWidth = (float) area.getWidth();
    audioProcessor.uiHeight = (float) area.getHeight();
    audioProcessor.saveGlobals();

    // The unit has to be set before the bounds, because setBounds calls the child's resized() at
    // once, and that may already compute with the unit.
    const auto placeScaled = [&grid] (auto& child, juce::Rectangle<int> bounds)
    {
        child.unit = grid.unit;
        child.setBounds (bounds);
    };

    faceplate.setBounds (area);
    mainStrip.setBounds (area);
    presetStrip.setBounds (area);
    aboutSplash.setBounds (area);
    aboutButton.setBounds (grid.fromMiddle ({ -50.0f, 0.0f, 30.0f, 4.0f }));

    placeScaled (pageSelector, grid.atColumn (5.0f, 3.0f * row, 2.0f * column, 2.75f * row));
    placeScaled (modulationPage, grid.atColumn (0.0f, loweredModulationPage * row, 30.0f * column, 4.0f * row));

    for (auto* page : panels)
        placeScaled (*page, grid.atColumn (6.5f, 1.25f * row, 18.0f * column, 6.35f * row));

    // Rounds down to whole pixels: with a unit of 7.9, four units are 31.6 and become 31.
    const auto truncated = [&grid] (float units) { return (int) (units * grid.unit); };
    placeScaled (presetViewer,
                 juce::Rectangle { 0, truncated (4.0f), truncated (100.0f), truncated (29.0f) } + area.getPosition());

    // Truncates before doubling, so the size is always even: a unit of 9.6 gives 18, not 19.
    const auto gripSize = 2 * truncated (1.0f);
    cornerResizer.setBounds (area.getRight() - gripSize, area.getBottom() - gripSize, gripSize, gripSize);
}
