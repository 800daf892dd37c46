#pragma once
// A loopback port that nothing listens on, for a peer that another process opens later (the
// local service, cupsd) or for a connection that must be refused. It lies below the range the
// system hands out for port 0 and outgoing connections, so the tests running beside this one
// cannot take it between the choice and its use.

#include <QtGlobal>

namespace kelmtest {

// 0 when no port of the range is free.
quint16 unusedPort();

}  // namespace kelmtest
