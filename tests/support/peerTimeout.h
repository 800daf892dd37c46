#pragma once
// How long a test waits for a peer: a request to reach the fake back office, hub, local service
// or printer, its answer to come back and the screen to show it. A passing test never waits it
// out, so it is long enough for a CI machine of two busy cores.
//
//     QTRY_COMPARE_WITH_TIMEOUT(office.requests("POST", u"sale"_s).size(), 1, kelmtest::peerTimeout);

namespace kelmtest {

inline constexpr int peerTimeout = 20000;

}  // namespace kelmtest
