#include "core/signalr/eventPayload.h"

#include "core/jsonDom.h"

#include <QByteArrayView>
#include <QJsonDocument>

namespace signalr {

namespace {

ParseError payloadFailure(const QString &reason)
{
    return {QString(), reason};
}

}  // namespace

bool hasPayload(const HubArguments &arguments)
{
    return arguments && !arguments->isEmpty() && !arguments->at(0).isNull();
}

Parsed<MyResult> eventPayload(const HubArguments &arguments)
{
    if (!hasPayload(arguments)) {
        return payloadFailure(QStringLiteral("the event carries no data"));
    }
    const QJsonValue first = arguments->at(0);
    const QString text = first.isString() ? first.toString() : first.toVariant().toString();
    const auto bytes = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // A character outside Latin-1 becomes '?', which is not base64 either.
    if (!bytes) {
        return payloadFailure(QStringLiteral("the event's data is not base64"));
    }
    QByteArrayView utf8(*bytes);
    if (utf8.startsWith("\xEF\xBB\xBF")) {
        utf8 = utf8.sliced(3);  // a byte-order mark is no part of the text
    }
    if (!utf8.isValidUtf8()) {
        return payloadFailure(QStringLiteral("the event's data is not UTF-8"));
    }
    // Wrapped in a list so that a document that is a single value (a text, a number) reads too;
    // the bytes stay UTF-8 on their way to the parser.
    QByteArray wrapped;
    wrapped.reserve(utf8.size() + 2);
    wrapped.append('[').append(utf8).append(']');
    // A list or record is read in place by the fast parser (a kitchen event carries hundreds of
    // rows); what it leaves, and single values, go through Qt's.
    if (const std::shared_ptr<const json::Dom> dom = json::Dom::parse(wrapped)) {
        const QList<json::Node> values = dom->root().elements();
        if (values.size() == 1 && (values.first().isArray() || values.first().isObject())) {
            MyResult result{true, 200, std::nullopt, QJsonValue()};
            result.bigData = {dom, values.first()};
            return result;
        }
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &parseError);
    if (!document.isArray() || document.array().size() != 1) {
        return payloadFailure(QStringLiteral("the event's data is not JSON: %1").arg(parseError.errorString()));
    }
    return MyResult{true, 200, std::nullopt, document.array().at(0)};
}

}  // namespace signalr
