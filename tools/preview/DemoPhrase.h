#pragma once

#include "preview/Clip.h"

/** Four bars of plucked notes at the transport's tempo, with rests in which the echoes can be heard. */
Clip synthesiseDemoPhrase (double sampleRate);
