#pragma once
// Runs what is already due in this process without letting time pass for the program: posted
// events, zero-interval timers and socket data that has arrived, round after round until a round
// finds nothing left. What the program would only do later (a timer, a peer's answer) is not
// waited for. A test that checks something did not happen settles first, so it checks after
// every consequence of what it did instead of after a fixed wait.

namespace kelmtest {

void settle();

}  // namespace kelmtest
