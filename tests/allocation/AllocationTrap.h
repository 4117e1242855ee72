#pragma once

#include <functional>

/** Runs the job on a new thread and counts how often that thread takes memory from the heap or gives some back. */
int countHeapCalls (const std::function<void()>& job);
