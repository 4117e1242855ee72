#include "PrivateDataReader.h"

#include <cstdint>

// The reader that the VST3 client takes its bypass from, on what a host may hand it: the sanitizers watch it stay
// inside the bytes, and the time limit that it does not linger over a count that they declare.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    [[maybe_unused]] const auto bypassed = halvane::PrivateDataReader (data, size).readBypass();
    return 0;
}
