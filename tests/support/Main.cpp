#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto result = RUN_ALL_TESTS();

#ifdef __SANITIZE_ADDRESS__
    // Now, while the display is open: closing it unloads the OpenGL driver, and the driver's own blocks could then
    // no longer be told from ours.
    __lsan_do_leak_check();
#endif
    return result;
}
