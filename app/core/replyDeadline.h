#pragma once
// Time limits of one network reply: it is aborted when its connection is not up and the request
// on its way within the connect time-out, or when its sending or answer pauses longer than the
// receive time-out (none: it may wait as long as the peer takes). Lives as long as the reply.
//
// Qt tells nothing when a request without a body (a GET sent once, core/sendOnce.h) has gone
// out, so a request counts as on its way unless a new connection is being made for it, and
// then from the end of the TLS handshake. Without a connect time-out a new connection is not
// timed apart: the receive time-out alone bounds the wait (the loopback local service, whose
// purchases wait on the customer).

#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

class ReplyDeadline : public QObject {
public:
    ReplyDeadline(QNetworkReply *reply, std::optional<std::chrono::milliseconds> connectTimeout,
                  std::optional<std::chrono::milliseconds> receive);

    // Empty unless a time-out ended the request.
    QString expired() const { return m_expired; }
    // A time-out ended the request once it was on its way: the peer may have acted on it.
    bool expiredAfterSending() const { return m_expiredAfterSending; }

private:
    void startPhase(bool sent);

    QTimer m_timer;
    std::optional<std::chrono::milliseconds> m_connect;
    std::optional<std::chrono::milliseconds> m_receive;
    bool m_sent = false;
    QString m_expired;
    bool m_expiredAfterSending = false;
};
