// A hub event's payload: the input is the document the server encodes, sent as the event's first
// argument in base64. The first byte picks the shape of the arguments, including broken ones.

#include "fuzzInput.h"

#include "core/signalr/eventPayload.h"
#include "models/branchMember.h"
#include "models/chefOrder.h"

#include <QJsonArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const QByteArray document = fuzz::bytes(data + 1, size - 1);
    const QString base64 = QString::fromLatin1(document.toBase64());
    QJsonArray arguments;
    switch (data[0] % 5) {
    case 0:
        arguments.append(base64);
        break;
    case 1:  // what a sender that skipped the encoding would send
        arguments.append(QString::fromUtf8(document));
        break;
    case 2:  // base64 of its own bytes read as text, cut short
        arguments.append(QString::fromLatin1(document.left(document.size() / 2)));
        break;
    case 3:
        arguments.append(QJsonValue());
        arguments.append(base64);
        break;
    default:
        arguments.append(QString::fromLatin1(document.toBase64(QByteArray::Base64UrlEncoding)));
        break;
    }
    const signalr::HubArguments list(arguments);
    if (!signalr::hasPayload(list)) {
        return 0;
    }
    if (const Parsed<MyResult> payload = signalr::eventPayload(list)) {
        (void)dataToChefOrders(*payload);
        (void)dataToBranchMembers(*payload);
    }
    return 0;
}
