#pragma once
// Times of day and durations travel as "HH:mm:ss" texts, read from the right by
// Utils::parseDuration.

#include "core/json.h"

#include <chrono>

namespace json {

// The key's duration; absent or null is zero, a text that is no duration fails the read.
std::chrono::microseconds readDuration(Reader &r, const char *key);

}  // namespace json
