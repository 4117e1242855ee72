#include "engine/BufferReader.h"

// Rarely needed, so kept out of the sample loops.
Float4 BufferReader::fourAcrossTheSeam (const float* samples, int index) const noexcept
{
    return { samples[wrap (index)], samples[wrap (index + 1)], samples[wrap (index + 2)], samples[wrap (index + 3)] };
}
