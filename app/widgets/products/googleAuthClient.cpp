/*
 * Sends Drive requests with the account's headers and turns each reply into a plain DriveAnswer,
 * so callers handle no reply object themselves.
 */
#include "widgets/products/googleAuthClient.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

GoogleAuthClient::GoogleAuthClient(QHash<QByteArray, QByteArray> headers, QNetworkAccessManager *inner)
    : m_headers(std::move(headers)), m_inner(inner)
{
}

QNetworkReply *GoogleAuthClient::send(QNetworkRequest request) const
{
    for (auto header = m_headers.cbegin(); header != m_headers.cend(); ++header) {
        request.setRawHeader(header.key(), header.value());
    }
    // The guarded pointer is null once the inner client is destroyed; driveAnswer accepts the null
    // reply and reports it as an error.
    return m_inner ? m_inner->get(request) : nullptr;
}

QCoro::Task<DriveAnswer> driveAnswer(QNetworkReply *reply)
{
    DriveAnswer answer;
    if (!reply) {
        answer.error = QStringLiteral("no client to send with");
        co_return answer;
    }
    // Deletes the reply however the coroutine ends, and through the event loop, since the reply
    // may still be delivering its signals.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) { r->deleteLater(); });
    if (!reply->isFinished()) {
        co_await qCoro(reply).waitForFinished();
    }
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    // A missing status attribute reads as 0. A 404 keeps its status and leaves error empty, so
    // callers must test both fields.
    if (answer.status == 0) {
        answer.error = reply->errorString();
    }
    co_return answer;
}
