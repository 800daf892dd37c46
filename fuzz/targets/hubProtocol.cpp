// The hub protocol as a server sends it: the handshake answer, then records split on the record
// separator and cut into frames anywhere, then each record read as a message. The first byte
// sets the frame length; invocations hand their arguments to the event readers.

#include "fuzzInput.h"

#include "core/signalr/eventPayload.h"
#include "core/signalr/hubProtocol.h"
#include "models/branchMember.h"
#include "models/chefOrder.h"

#include <QJsonArray>

namespace {

void readHubMessage(const QJsonObject &message)
{
    using signalr::MessageType;
    const QJsonValue arguments = message.value(QLatin1String("arguments"));
    switch (MessageType(message.value(QLatin1String("type")).toInt())) {
    case MessageType::Invocation: {
        const signalr::HubArguments list =
            arguments.isArray() ? signalr::HubArguments(arguments.toArray()) : std::nullopt;
        if (!signalr::hasPayload(list)) {
            return;
        }
        if (const Parsed<MyResult> payload = signalr::eventPayload(list)) {
            (void)dataToChefOrders(*payload);
            (void)dataToBranchMembers(*payload);
        }
        return;
    }
    case MessageType::Completion:
    case MessageType::Close:
        (void)message.value(QLatin1String("error")).toString();
        (void)message.value(QLatin1String("allowReconnect")).toBool(false);
        return;
    default:
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const qsizetype frameLength = data[0] + 1;
    const QString stream = QString::fromUtf8(fuzz::bytes(data + 1, size - 1));
    signalr::RecordBuffer buffer;
    bool handshakeDone = false;
    for (qsizetype at = 0; at < stream.size(); at += frameLength) {
        bool overflow = false;
        const QStringList records = buffer.append(stream.mid(at, frameLength), &overflow);
        for (const QString &record : records) {
            if (!handshakeDone) {
                handshakeDone = true;
                if (signalr::handshakeError(record)) {
                    return 0;
                }
            } else if (const std::optional<QJsonObject> message = signalr::parseMessage(record)) {
                readHubMessage(*message);
            }
        }
    }
    return 0;
}
