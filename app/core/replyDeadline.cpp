#include "core/replyDeadline.h"

ReplyDeadline::ReplyDeadline(QNetworkReply *reply, std::chrono::milliseconds connectTimeout,
                             std::optional<std::chrono::milliseconds> receive)
    : QObject(reply), m_receive(receive)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this, reply] {
        m_expired = m_sent ? QStringLiteral("The server did not answer in time")
                           : QStringLiteral("Connecting to the server timed out");
        reply->abort();
    });
    const auto progressed = [this] {
        m_sent = true;
        if (m_receive) {
            m_timer.start(*m_receive);
        } else {
            m_timer.stop();
        }
    };
    QObject::connect(reply, &QNetworkReply::requestSent, this, progressed);
    QObject::connect(reply, &QNetworkReply::uploadProgress, this, progressed);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, this, progressed);
    QObject::connect(reply, &QNetworkReply::downloadProgress, this, progressed);
    QObject::connect(reply, &QNetworkReply::finished, &m_timer, &QTimer::stop);
    m_timer.start(connectTimeout);
}
