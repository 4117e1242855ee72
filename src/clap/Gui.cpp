/*
 * Answers the host's calls about the plug-in's window by way of an EditorFrame, which lives from a
 * successful create() until destroy(). A new frame has no window yet: setParent() puts it inside
 * the host's window and shows it. Sizes pass through here in physical pixels, and the frame
 * applies the editor's limits to them.
 */
#include "clap/Gui.h"

#include <numeric>

namespace clap
{
namespace
{
#if JUCE_WINDOWS
constexpr std::string_view nativeApi = "win32";
#else
constexpr std::string_view nativeApi = "x11";
#endif

// Returns true so that callers can chain it behind their check for a frame.
bool giveSize (PixelSize size, uint32_t* width, uint32_t* height)
{
    *width = size.width;
    *height = size.height;
    return true;
}
} // namespace

bool Gui::isApiSupported (const char* api, bool floating) const
{
    // The null check has to precede the comparison, which reads the string.
    return processor.hasEditor() && ! floating && api != nullptr && api == nativeApi;
}

bool Gui::getPreferredApi (const char** api, bool* floating) const
{
    *api = nativeApi.data();
    *floating = false;
    return processor.hasEditor();
}

bool Gui::create (const char* api, bool floating)
{
    if (! isApiSupported (api, floating) || juce::Desktop::getInstance().isHeadless())
        return false;

    // The processor hands back its current editor if it still has one. Without this, a second
    // create() would give the same editor to two frames, and both would delete it.
    destroy();

    if (std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditorIfNeeded() })
        frame = std::make_unique<EditorFrame> (std::move (editor), host);

    return frame != nullptr;
}

bool Gui::setParent (const abi::Window* parent)
{
    if (frame == nullptr || parent->handle == nullptr)
        return false;

    frame->addToDesktop (0, parent->handle);
    return show(); // not every host asks an embedded window to show itself
}

bool Gui::setVisible (bool visible)
{
    if (frame != nullptr)
        frame->setVisible (visible);

    return frame != nullptr;
}

//==============================================================================
bool Gui::setScale (double scale)
{
    // The frame divides by the scale, so zero must not get through, nor anything that is not a
    // finite number.
    if (frame == nullptr || ! std::isfinite (scale) || scale <= 0.0)
        return false;

    frame->setScale (scale);
    return true;
}

bool Gui::getResizeHints (abi::ResizeHints* hints) const
{
    if (! canResize())
        return false;

    // Turns the ratio into whole numbers by way of thousandths: 1.6 becomes 1600 to 1000, and with
    // a common divisor of 200, 8 to 5. A free ratio is 0, which gives 0 to 1 with keepsAspectRatio
    // off.
    constexpr auto height = 1000;
    const auto width = juce::roundToInt (frame->getAspectRatio() * height);
    const auto divisor = std::gcd (width, height);

    *hints = { .horizontal = true,
               .vertical = true,
               .keepsAspectRatio = width > 0,
               .aspectWidth = (uint32_t) (width / divisor),
               .aspectHeight = (uint32_t) (height / divisor) };
    return true;
}

bool Gui::getSize (uint32_t* width, uint32_t* height) const
{
    return frame != nullptr && giveSize (frame->getPixelSize(), width, height);
}

bool Gui::adjustSize (uint32_t* width, uint32_t* height) const
{
    // Only works out the size that would be taken; the frame itself stays as it is.
    return frame != nullptr && giveSize (frame->constrain ({ *width, *height }), width, height);
}

/** True only if the editor now has the size, which a host that asked for one outside the limits must hear. */
bool Gui::setSize (uint32_t width, uint32_t height)
{
    if (frame == nullptr)
        return false;

    frame->setPixelSize ({ width, height });
    return frame->getPixelSize() == PixelSize { width, height };
}
} // namespace clap
