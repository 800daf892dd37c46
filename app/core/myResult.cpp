/*
 * Builds results for local outcomes and decodes the answer envelope into one; the readers then
 * prefer `bigData` over `data` wherever both could hold the payload.
 */
#include "core/myResult.h"

MyResult MyResult::success(const QString &message)
{
    return {true, 200, message, QJsonValue()};
}

MyResult MyResult::error(const std::optional<QString> &message)
{
    return {false, 0, message, QJsonValue()};
}

Parsed<MyResult> MyResult::fromJson(const QJsonValue &answer)
{
    if (!answer.isObject()) {
        return ParseError{QString(), QStringLiteral("the answer is not a JSON object")};
    }
    json::Reader r(answer.toObject());
    MyResult result;
    result.status = r.required<bool>("status");
    r.nullable<QString>("error");  // validated, then dropped
    result.message = r.nullable<QString>("message");
    // Set for refused answers too, so `status` alone tells whether the call worked.
    result.statusCode = 200;
    // A missing key gives Undefined here, which hasData() counts as no data, just like null.
    result.data = r.object().value(QLatin1StringView("data"));
    return r.finish(std::move(result));
}

QString MyResult::messageWS() const
{
    if (message) {
        return *message;
    }
    return QString::number(statusCode) + QStringLiteral("-статустай алдаа гарлаа.");
}

bool MyResult::hasData() const
{
    return bigData || (!data.isUndefined() && !data.isNull());
}

QJsonValue MyResult::dataValue() const
{
    return bigData ? bigData.node.toJsonValue() : data;
}
