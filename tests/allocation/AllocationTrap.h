#pragma once

#include <functional>

/** Runs the job on a new thread and counts how often that thread takes memory from the heap or gives some back. */
int countHeapCalls (const std::function<void()>& job);

/** The same on the calling thread, for a part of what it does. */
int countHeapCallsHere (const std::function<void()>& job);
