#pragma once
// The one result of every call that leaves the application: whether it worked, what to show the
// user when it did not, and the decoded payload. A call never throws at a screen; it completes
// with a MyResult.

#include "core/json.h"
#include "core/jsonDom.h"
#include "core/parsed.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct MyResult {
    bool status = false;
    // 200 for a result read from an answer and for success; 0 for local failures.
    int statusCode = 0;
    // None differs from "": a present empty message is shown as it is.
    std::optional<QString> message;
    // Undefined or null is none.
    QJsonValue data;
    // A big payload left in the parsed answer instead of `data` (Utils::requestBig): the readers
    // that take a json::Node read it there; the list and object readers below take either.
    json::DomValue bigData = {};
    // A change went out and no answer came back (a time-out once it was sent, or the connection
    // closed before the answer): the back office may have applied it. Such a change is never
    // sent again by itself; the message says it may have been saved.
    bool mayHaveLanded = false;
    // The HTTP status of a failure the peer answered (403, 404, 500); 0 for any other result.
    int failedStatus = 0;

    static MyResult success(const QString &message = QString());
    static MyResult error(const std::optional<QString> &message);
    // The answer envelope of the main API and of the local service.
    static Parsed<MyResult> fromJson(const QJsonValue &answer);

    // The message, or "<statusCode>-статустай алдаа гарлаа." when there is none.
    QString messageWS() const;
    bool hasData() const;
    // The data as Qt's value, wherever it was read (`data` or `bigData`).
    QJsonValue dataValue() const;

    // Each record declares its typed reader beside itself, one line over these:
    //   Parsed<QList<Branch>> dataToBranches(const MyResult &result)
    //   { return result.dataToList<Branch>(); }

    // No data gives an empty list; otherwise every element, in order, read by T::fromJson.
    template <typename T>
    Parsed<QList<T>> dataToList() const
    {
        if (!hasData()) {
            return QList<T>();
        }
        return bigData ? underData(json::readList<T>(bigData.node)) : underData(json::readList<T>(data));
    }

    // No data gives the record's empty value T{}; otherwise data read by T::fromJson.
    template <typename T>
    Parsed<T> dataToObject() const
    {
        if (!hasData()) {
            return T();
        }
        return bigData ? underData(json::read<T>(bigData.node)) : underData(json::read<T>(data));
    }

    // Like dataToObject, but no data gives none.
    template <typename T>
    Parsed<std::optional<T>> dataToOptional() const
    {
        if (!hasData()) {
            return std::optional<T>();
        }
        Parsed<T> record = dataToObject<T>();
        if (!record) {
            return record.error();
        }
        return std::optional<T>(std::move(record).value());
    }

private:
    template <typename T>
    static Parsed<T> underData(Parsed<T> parsed)
    {
        if (!parsed) {
            return parsed.error().under(QStringLiteral("data"));
        }
        return parsed;
    }
};
