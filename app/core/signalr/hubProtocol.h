#pragma once
// The JSON hub protocol: every message is one JSON object followed by the record separator
// 0x1E, and one transport frame may hold several records or part of one.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace signalr {

inline constexpr QChar recordSeparator = QChar(0x1E);

enum class MessageType {
    Invocation = 1,
    StreamItem = 2,
    Completion = 3,
    StreamInvocation = 4,
    CancelInvocation = 5,
    Ping = 6,
    Close = 7,
};

// One record on the wire: the compact JSON of `message` and the separator.
QString toRecord(const QJsonObject &message);

// The first record a client sends.
QString handshakeRequest();

// The server's answer to the handshake: no value when it accepted, else its error.
std::optional<QString> handshakeError(const QString &record);

// A record as a message object; no value when it is not a JSON object with a numeric "type".
std::optional<QJsonObject> parseMessage(const QString &record);

// Collects transport frames and hands out the complete records they hold.
class RecordBuffer {
public:
    // A server that never ends its record must not fill the memory.
    static constexpr qsizetype maxPartialRecord = 16 * 1024 * 1024;

    // The records completed by `frame`, in order. `overflow` is set when the unfinished
    // remainder grew past `maxPartialRecord`; the buffer is then emptied.
    QStringList append(const QString &frame, bool *overflow = nullptr);

private:
    QString m_partial;
};

}  // namespace signalr
