#include "unusedPort.h"

#include <QRandomGenerator>
#include <QTcpServer>

namespace kelmtest {

quint16 unusedPort()
{
    // Linux hands out 32768 and up; this range is ours alone on a test machine.
    constexpr quint16 first = 20000;
    constexpr quint16 last = 32000;
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port = quint16(QRandomGenerator::global()->bounded(first, last));
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port)) {
            return port;
        }
    }
    return 0;
}

}  // namespace kelmtest
