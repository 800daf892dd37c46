/*
 * Turns hub messages into separator-ended records and back. Outgoing objects pass through
 * toRecord(); incoming frames pass through a RecordBuffer, whose complete records are then read by
 * handshakeError() first and by parseMessage() after the handshake. The only state kept between
 * calls is the buffer's unfinished record.
 */
#include "core/signalr/hubProtocol.h"

#include <QJsonDocument>

namespace signalr {

QString toRecord(const QJsonObject &message)
{
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)) + recordSeparator;
}

QString handshakeRequest()
{
    return toRecord({{QStringLiteral("protocol"), QStringLiteral("json")}, {QStringLiteral("version"), 1}});
}

std::optional<QString> handshakeError(const QString &record)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(record.toUtf8(), &parseError);
    if (!document.isObject()) {
        return QStringLiteral("Error parsing handshake response: %1").arg(parseError.errorString());
    }
    const QJsonValue error = document.object().value(QLatin1String("error"));
    // An answer without an error, such as {}, accepts the handshake.
    if (!error.isUndefined() && !error.isNull()) {
        return QStringLiteral("Server returned handshake error: %1").arg(error.toVariant().toString());
    }
    return std::nullopt;
}

std::optional<QJsonObject> parseMessage(const QString &record)
{
    const QJsonDocument document = QJsonDocument::fromJson(record.toUtf8());
    if (!document.isObject() || !document.object().value(QLatin1String("type")).isDouble()) {
        return std::nullopt;
    }
    return document.object();
}

QStringList RecordBuffer::append(const QString &frame, bool *overflow)
{
    // Only the new frame is searched, so a long record in many small frames stays linear.
    QStringList records;
    qsizetype start = 0;
    // For "a", separator, "b" the loop hands out "a" and leaves "b" to the line after it; a next
    // frame of "c", separator then completes "bc".
    for (qsizetype end = frame.indexOf(recordSeparator); end >= 0;
         start = end + 1, end = frame.indexOf(recordSeparator, start)) {
        m_partial += QStringView(frame).sliced(start, end - start);
        if (!m_partial.isEmpty()) {
            records.append(std::exchange(m_partial, QString()));
        }
    }
    m_partial += QStringView(frame).sliced(start);
    // Only the unfinished rest is measured; records completed by this frame are still returned.
    const bool tooLong = m_partial.size() > maxPartialRecord;
    if (tooLong) {
        m_partial.clear();
    }
    if (overflow) {
        *overflow = tooLong;
    }
    return records;
}

}  // namespace signalr
