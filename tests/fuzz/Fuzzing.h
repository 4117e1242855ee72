#pragma once

#include "support/Rig.h"

/** Ends the run with a finding unless the condition holds. */
void require (bool condition, const char* expectation);

/** One for all inputs, because making it takes far longer than loading into it. */
Rig& getRig();

/** The output must be finite, and what is saved must be fit to load again. */
void playAndSave();
