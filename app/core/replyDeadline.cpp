/*
 * Aborts a network reply that stays silent for too long, using one single-shot timer for two
 * limits. The connect limit applies once a socket starts connecting, the receive limit otherwise,
 * and each sign of progress restarts the timer, so it measures silence rather than total time. The
 * object is a child of the reply and is deleted with it.
 */
#include "core/replyDeadline.h"

#include "localize/lang.h"

ReplyDeadline::ReplyDeadline(QNetworkReply *reply, std::optional<std::chrono::milliseconds> connectTimeout,
                             std::optional<std::chrono::milliseconds> receive)
    : QObject(reply), m_connect(connectTimeout), m_receive(receive)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this, reply] {
        // The cause is recorded before abort(), which makes the reply emit finished, so that
        // handlers of that signal can already read it.
        m_expiredAfterSending = m_sent;
        m_expired = Lang::get(m_sent ? QStringLiteral("server_did_not_answer_in_time")
                                     : QStringLiteral("connecting_timed_out"));
        reply->abort();
    });
    const auto progressed = [this] { startPhase(true); };
    if (m_connect) {
        QObject::connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { startPhase(false); });
    }
    QObject::connect(reply, &QNetworkReply::encrypted, this, progressed);
    QObject::connect(reply, &QNetworkReply::requestSent, this, progressed);
    QObject::connect(reply, &QNetworkReply::uploadProgress, this, progressed);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, this, progressed);
    QObject::connect(reply, &QNetworkReply::downloadProgress, this, progressed);
    QObject::connect(reply, &QNetworkReply::finished, &m_timer, &QTimer::stop);
    // A reused connection may not report that it starts connecting, so the receive limit runs from
    // the outset.
    startPhase(true);
}

void ReplyDeadline::startPhase(bool sent)
{
    m_sent = sent;
    const std::optional<std::chrono::milliseconds> limit = sent ? m_receive : m_connect;
    if (limit) {
        m_timer.start(*limit);
    } else {
        // A phase without a limit must stop the timer left running by the phase before, which
        // would otherwise still abort the reply.
        m_timer.stop();
    }
}
