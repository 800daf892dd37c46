#pragma once
// Requests that change something (POST, PUT, DELETE) reach the server at most once. Qt's HTTP/1
// stack sends a request again on a new connection when the old one closes before an answer (a
// server that answers bytes that are not HTTP gets it up to four times), which would create or
// pay a sale twice. A body that can be read only once, sent unbuffered with its length, cannot be
// sent again: such a reply ends with ContentReSendError instead, which `readAnswer` of the
// connection reports as the connection failure it is.

#include <QByteArray>
#include <QNetworkRequest>

class QNetworkAccessManager;
class QNetworkReply;

// Sends `verb` with `body` (empty for none). The reply is the caller's to delete.
QNetworkReply *sendOnce(QNetworkAccessManager &client, QNetworkRequest request, const QByteArray &verb,
                        const QByteArray &body);
