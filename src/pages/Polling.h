#pragma once

#include <utility>

/** Keeps the latest value of something that is polled. Returns whether it differs from the one before. */
template <typename Value>
bool takeIfChanged (Value& shown, const Value& latest)
{
    return std::exchange (shown, latest) != latest;
}
