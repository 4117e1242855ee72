#include "core/GuardedXml.h"
#include "fuzz/Fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Most inputs are not XML, and refusing them takes far less time than playing and saving.
    if (parseGuardedHostState (data, (int) size) != nullptr)
    {
        getRig().processor.setStateInformation (data, (int) size);
        playAndSave();
    }

    return 0;
}
