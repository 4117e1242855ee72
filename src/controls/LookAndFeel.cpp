/*
 * Installs itself as the default look and feel, with typefaces loaded from the binary's own data,
 * and takes itself out again when it is destroyed. In between, framework components take their
 * colours from its table, and its overrides set the menu font and give combo boxes a plain rounded
 * look.
 */
#include "controls/LookAndFeel.h"

#include "controls/Palette.h"

#include <BinaryData.h>

namespace
{
juce::Typeface::Ptr loadTypeface (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

/** Fonts ask the default look and feel for their typeface only once, so what they remember has to go too. */
void makeDefault (juce::LookAndFeel* lookAndFeel)
{
    // The switch comes before the clearing, so that a typeface looked up afresh comes from the new
    // default.
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel);
    juce::Typeface::clearTypefaceCache();
}
} // namespace

CustomLookAndFeel::CustomLookAndFeel()
    : semiBoldTypeface (
        loadTypeface (BinaryData::SourceSansProSemiBold_ttf, BinaryData::SourceSansProSemiBold_ttfSize)),
      boldTypeface (loadTypeface (BinaryData::SourceSansProBold_ttf, BinaryData::SourceSansProBold_ttfSize))
{
    const auto softHighlight = withAlphaByte (colorHighlight1, 0x80);

    // An ID that is not listed keeps the colour that LookAndFeel_V4 gave it.
    const std::pair<int, juce::Colour> table[] {
        { juce::PopupMenu::backgroundColourId, colorDark1 },
        { juce::PopupMenu::highlightedBackgroundColourId, softHighlight },
        { juce::PopupMenu::textColourId, colorLight1 },
        { juce::PopupMenu::highlightedTextColourId, colorLight1 },
        { juce::AlertWindow::backgroundColourId, colorDark1 },
        { juce::AlertWindow::textColourId, colorLight2 },
        { juce::PropertyComponent::labelTextColourId, softHighlight },
        { juce::ResizableWindow::backgroundColourId, colorDark1 },
        { juce::ScrollBar::thumbColourId, colorLight2 },
        { juce::TextEditor::backgroundColourId, colorDark1 },
        { juce::ListBox::backgroundColourId, colorDark1 },
        { juce::TextButton::buttonColourId, colorDark1 },
        { juce::Label::textColourId, colorLight1 },
    };

    for (const auto& [id, colour] : table)
        setColour (id, colour);

    // Last, because fonts may ask for a typeface from here on, and the colours should be complete
    // by then.
    makeDefault (this);
}

// Null brings back JUCE's own default, so that no component is left with a pointer to this object.
CustomLookAndFeel::~CustomLookAndFeel() { makeDefault (nullptr); }

// The kerning is a share of the font height: 0.1 of 30 adds 3 to each character's advance.
juce::Font CustomLookAndFeel::getPopupMenuFont() { return juce::Font (30.0f).withExtraKerningFactor (0.1f); }

// Without a parent in the options this is null, and the menu opens in a desktop window of its own.
juce::Component* CustomLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    return options.getParentComponent();
}

void CustomLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox&)
{
    g.setColour (colorDark2);
    // A radius of half the height makes the ends semicircles. No arrow is drawn.
    g.fillRoundedRectangle (juce::Rectangle { width, height }.toFloat(), 0.5f * (float) height);
}

juce::Font CustomLookAndFeel::getComboBoxFont (juce::ComboBox& box) { return { 0.7f * (float) box.getHeight() }; }

void CustomLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label takes the box's full width, as there is no arrow to keep clear of.
    label.setBounds (1, 1, box.getWidth(), box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
}
