// The VST3's editor in a window of the test's own, driven through the view's interface as hosts drive it, also by those
// that give it a shape of their own.

#include "controls/Palette.h"
#include "hosts/DisplayPixels.h"
#include "hosts/RawHosts.h"

#include <chrono>
#include <gtest/gtest.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <poll.h>

namespace
{
using namespace Steinberg;

template <typename Interface>
Interface* queried (FUnknown* object)
{
    void* found = nullptr;
    return object->queryInterface (Interface::iid, &found) == kResultOk ? static_cast<Interface*> (found) : nullptr;
}

/** A host's frame for the view, with the run loop through which the plug-in on Linux gets its events: served only
    while the test pumps it, on the test's thread, which the plug-in takes for its message thread. */
class Frame final : public IPlugFrame, public Linux::IRunLoop
{
public:
    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (FUnknownPrivate::iidEqual (iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
            *object = static_cast<IPlugFrame*> (this);
        else if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
            *object = static_cast<Linux::IRunLoop*> (this);
        else
            *object = nullptr;

        return *object != nullptr ? kResultOk : kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API resizeView (IPlugView*, ViewRect*) override { return kResultFalse; }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        handlers.push_back ({ handler, fd });
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        std::erase_if (handlers, [handler] (const auto& entry) { return entry.first == handler; });
        return kResultTrue;
    }

    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        timers.push_back ({ handler, std::chrono::milliseconds (milliseconds), Clock::now() });
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        std::erase_if (timers, [handler] (const auto& timer) { return timer.handler == handler; });
        return kResultTrue;
    }

    /** Serves the plug-in's descriptors and timers for a while. */
    void pump (std::chrono::milliseconds duration)
    {
        for (const auto end = Clock::now() + duration; Clock::now() < end;)
        {
            std::vector<pollfd> descriptors;

            for (const auto& [handler, fd] : handlers)
                descriptors.push_back ({ .fd = fd, .events = POLLIN, .revents = 0 });

            poll (descriptors.data(), descriptors.size(), 5);

            for (const auto& descriptor : descriptors)
                if ((descriptor.revents & POLLIN) != 0)
                    for (const auto& [handler, fd] : std::vector (handlers))
                        if (fd == descriptor.fd)
                            handler->onFDIsSet (fd);

            for (auto& timer : std::vector (timers))
                if (Clock::now() - timer.last >= timer.interval)
                {
                    timer.handler->onTimer();

                    for (auto& kept : timers)
                        if (kept.handler == timer.handler)
                            kept.last = Clock::now();
                }
        }
    }

private:
    using Clock = std::chrono::steady_clock;

    struct Timer
    {
        Linux::ITimerHandler* handler;
        Clock::duration interval;
        Clock::time_point last;
    };

    std::vector<std::pair<Linux::IEventHandler*, Linux::FileDescriptor>> handlers;
    std::vector<Timer> timers;
};

/** The VST3's editor, as a host makes it: component and controller connected, the view attached to a window of the
    test's own at the top left of the display. */
class Vst3View
{
public:
    Vst3View()
    {
        auto* factory = module.factory;
        PClassInfo info;

        for (int index = 0; index < factory->countClasses() && component == nullptr; ++index)
            if (factory->getClassInfo (index, &info) == kResultOk
                && std::string (info.category) == kVstAudioEffectClass)
                factory->createInstance (info.cid, Vst::IComponent::iid, (void**) &component);

        TUID controllerClass;
        if (component == nullptr || component->initialize (nullptr) != kResultOk
            || component->getControllerClassId (controllerClass) != kResultOk
            || factory->createInstance (controllerClass, Vst::IEditController::iid, (void**) &controller) != kResultOk
            || controller->initialize (nullptr) != kResultOk)
            throw std::runtime_error ("cannot make the VST3's component and controller");

        componentPoint = queried<Vst::IConnectionPoint> (component);
        controllerPoint = queried<Vst::IConnectionPoint> (controller);
        componentPoint->connect (controllerPoint);
        controllerPoint->connect (componentPoint);

        view = controller->createView (Vst::ViewType::kEditor);

        if (view == nullptr || view->setFrame (&frame) != kResultOk
            || view->attached ((void*) window.id(), kPlatformTypeX11EmbedWindowID) != kResultOk)
            throw std::runtime_error ("cannot attach the VST3's view");

        frame.pump (std::chrono::milliseconds (1000));
        view->getSize (&openedAt);
    }

    ~Vst3View()
    {
        // The editor keeps its last size for the next window, which the tests after this one expect as it was.
        setSize (openedAt.getWidth(), openedAt.getHeight());
        view->removed();
        view->release();

        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
        componentPoint->release();
        controllerPoint->release();
        controller->terminate();
        controller->release();
        component->terminate();
        component->release();
    }

    /** What a host does that gives the view a size: the window first, then the view. */
    void setSize (int width, int height)
    {
        window.setSize (width, height);
        ViewRect size { 0, 0, width, height };
        EXPECT_EQ (view->onSize (&size), kResultTrue);
        frame.pump (std::chrono::milliseconds (1500));
    }

    const Vst3Module module;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint *componentPoint = nullptr, *controllerPoint = nullptr;
    IPlugView* view = nullptr;
    Frame frame;
    WindowOnDisplay window { 900, 450 };
    ViewRect openedAt;
};

TEST (Vst3Window, AnswersSizesOfItsRatioWhateverTheHostAsks)
{
    ASSERT_FALSE (juce::Desktop::getInstance().isHeadless());
    Vst3View editor;
    ASSERT_EQ (editor.view->canResize(), kResultTrue);

    // Each answer is the largest size of the ratio, 2:1, within the size asked for and the limits.
    constexpr struct
    {
        int askedWidth, askedHeight, width, height;
    } cases[] {
        { 1200, 484, 968, 484 }, { 900, 700, 900, 450 },    { 1001, 501, 1000, 500 }, { 999, 500, 998, 499 },
        { 100, 100, 450, 225 },  { 4000, 1000, 1800, 900 }, { 1800, 225, 450, 225 },  { 900, 450, 900, 450 },
    };

    for (const auto& asked : cases)
    {
        SCOPED_TRACE (juce::String (asked.askedWidth) + "x" + juce::String (asked.askedHeight));
        ViewRect size { 10, 20, 10 + asked.askedWidth, 20 + asked.askedHeight };
        EXPECT_EQ (editor.view->checkSizeConstraint (&size), kResultTrue);
        EXPECT_EQ (juce::String (size.left) + " " + juce::String (size.top), "10 20");
        EXPECT_EQ (juce::String (size.getWidth()) + "x" + juce::String (size.getHeight()),
                   juce::String (asked.width) + "x" + juce::String (asked.height));
    }
}

TEST (Vst3Window, DrawsTheWholeEditorInItsRatioInAViewOfAnotherShape)
{
    ASSERT_FALSE (juce::Desktop::getInstance().isHeadless());
    Vst3View editor;

    editor.setSize (968, 484);
    const auto inRatio = editor.window.picture();

    // Wider and taller than the ratio: the same picture, centred, with the editor's background beside it.
    constexpr struct
    {
        int width, height;
        juce::Point<int> offset;
    } shapes[] { { 1200, 484, { 116, 0 } }, { 968, 700, { 0, 108 } } };

    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (juce::String (shape.width) + "x" + juce::String (shape.height));
        editor.setSize (shape.width, shape.height);
        const auto shown = editor.window.picture();
        ASSERT_EQ (juce::Point (shown.width, shown.height), juce::Point (shape.width, shape.height));
        EXPECT_GT (inRatio.shareShownIn (shown, shape.offset.x, shape.offset.y), 0.99);

        const juce::Rectangle<int> editorArea { shape.offset.x, shape.offset.y, inRatio.width, inRatio.height };
        auto besideInBackground = true;

        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (! editorArea.contains (x, y))
                    besideInBackground &= shown.at (x, y) == (colorDark1.getARGB() & 0xffffff);

        EXPECT_TRUE (besideInBackground);
    }
}
} // namespace
