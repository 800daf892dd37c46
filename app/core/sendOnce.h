#pragma once
// Requests to the back office and the local service reach their peer at most once. Qt's HTTP/1
// stack sends a request again on a new connection when the old one closes before an answer (a
// server that answers bytes that are not HTTP gets it up to four times), which would create or
// pay a sale, use a gift card or charge a card twice. A body that can be read only once, sent
// unbuffered with its length (empty for a GET), cannot be sent again: such a reply ends with
// ContentReSendError instead, which `readAnswer` of the connection reports as the connection
// failure it is. Whether a read may go out again is the caller's choice (Connection::send).

#include <QByteArray>
#include <QNetworkRequest>

class QNetworkAccessManager;
class QNetworkReply;

// Sends `verb` with `body` (empty for none). The reply is the caller's to delete.
QNetworkReply *sendOnce(QNetworkAccessManager &client, QNetworkRequest request, const QByteArray &verb,
                        const QByteArray &body);
