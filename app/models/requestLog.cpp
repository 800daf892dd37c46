/*
 * Posts one small JSON object to the "log" address as a single request and waits for the reply
 * only to print whether an answer came.
 */
#include "models/requestLog.h"

#include "core/connection.h"
#include "core/sendOnce.h"
#include "core/utils.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

OrderedJson RequestLog::toMap() const
{
    return OrderedJson::object({
        {QStringLiteral("username"), username},
        {QStringLiteral("note"), note},
        {QStringLiteral("url"), url},
    });
}

QCoro::Task<void> RequestLog::requestLogCreate() const
{
    // The body is built before the first wait, so this object is not touched once the coroutine
    // has suspended.
    const QByteArray body = toMap().toJson();
    QNetworkRequest request(QUrl(utils::myUrl(QStringLiteral("log"))));
    request.setRawHeader(QByteArrayLiteral("Content-Type"),
                         QByteArrayLiteral("application/json; charset=UTF-8"));
    const std::shared_ptr<QNetworkAccessManager> client = Connection::plainClient();
    QNetworkReply *reply = sendOnce(*client, request, QByteArrayLiteral("POST"), body);
    co_await reply;
    // Any answer counts as sent; only a request that got no answer failed.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        qInfo("Log request sent successfully.");
    } else {
        qInfo("Failed to send log, error: %s", qPrintable(reply->errorString()));
    }
    // Freed last, after its status and error text have been read, and through the event loop
    // rather than at once.
    reply->deleteLater();
}
