#pragma once
// Whether this machine really reaches the internet. The operating system's connectivity report
// only says that some link is up (a Wi-Fi without uplink counts too), so the check looks a host
// up and, failing that, opens a TCP connection to a public resolver. Both come from the
// settings, so tests point them at loopback.

#include <QCoroTask>

#include <chrono>

// The link the operating system reports; only none differs from the others here.
enum class ConnectionKind { none, wifi, ethernet, mobile, other };

namespace internetCheck {

// Looks up Config internetCheckHost, else connects to internetCheckResolver on
// internetCheckResolverPort; `timeout` bounds each of the two steps.
QCoro::Task<bool> reachesInternet(std::chrono::milliseconds timeout);

}  // namespace internetCheck
