#include "core/internetCheck.h"

#include "core/config.h"
#include "core/signalr/pending.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>

#include <memory>

namespace internetCheck {

namespace {

using Outcome = signalr::Pending<bool>;

// True when the first address of the answer is a real one.
QCoro::Task<bool> resolves(const QString &host, std::chrono::milliseconds timeout)
{
    const auto outcome = std::make_shared<Outcome>();
    const int lookup = QHostInfo::lookupHost(host, QCoreApplication::instance(), [outcome](const QHostInfo &info) {
        const QList<QHostAddress> addresses = info.addresses();
        outcome->settle(!addresses.isEmpty() && !addresses.first().isNull());
    });
    signalr::settleAfter(outcome, timeout, false);
    const bool found = co_await *outcome;
    // Nothing to abort once it answered; a lookup that ran out of time must not call back.
    QHostInfo::abortHostLookup(lookup);
    co_return found;
}

// True when a TCP connection opens; it is closed at once.
QCoro::Task<bool> connects(const QString &host, quint16 port, std::chrono::milliseconds timeout)
{
    const auto outcome = std::make_shared<Outcome>();
    QTcpSocket socket;
    QObject::connect(&socket, &QTcpSocket::connected, [outcome] { outcome->settle(true); });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, [outcome] { outcome->settle(false); });
    socket.connectToHost(host, port);
    signalr::settleAfter(outcome, timeout, false);
    const bool connected = co_await *outcome;
    socket.abort();
    co_return connected;
}

}  // namespace

QCoro::Task<bool> reachesInternet(std::chrono::milliseconds timeout)
{
    const Config config = Config::current();
    const bool resolved = co_await resolves(config.internetCheckHost, timeout);
    if (resolved) {
        co_return true;
    }
    co_return co_await connects(config.internetCheckResolver,
                                static_cast<quint16>(config.internetCheckResolverPort), timeout);
}

}  // namespace internetCheck
