/*
 * Writes each input to a preset file and, if the processor loads it, plays and saves.
 */
#include "fuzz/Fuzzing.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = getRig().folder.path.getChildFile ("Fuzzed.twpreset");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream (file.getFullPathName().toStdString()).write ((const char*) data, (std::streamsize) size);

    if (getRig().processor.setStateFromFile (file))
        playAndSave();

    return 0;
}
