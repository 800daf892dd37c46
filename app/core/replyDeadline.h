#pragma once
// Time limits of one network reply: it is aborted when it is not on its way within the connect
// time-out, or when its sending or answer pauses longer than the receive time-out (none: it may
// wait as long as the peer takes). Lives as long as the reply.

#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

class ReplyDeadline : public QObject {
public:
    ReplyDeadline(QNetworkReply *reply, std::chrono::milliseconds connectTimeout,
                  std::optional<std::chrono::milliseconds> receive);

    // Empty unless a time-out ended the request.
    QString expired() const { return m_expired; }

private:
    QTimer m_timer;
    std::optional<std::chrono::milliseconds> m_receive;
    bool m_sent = false;
    QString m_expired;
};
