#pragma once
// For checks that something does NOT happen: lets `count` intervals of a timer of our own pass
// on the event loop instead of sleeping a fixed time. A timer of the program with the same or a
// shorter interval has fired by then, however slowly a loaded machine runs the loop. Fails the
// running test through QTest when the ticks do not come.

#include <chrono>

namespace kelmtest {

void letTimerTicksPass(std::chrono::milliseconds interval, int count);

}  // namespace kelmtest
