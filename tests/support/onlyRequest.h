#pragma once
// The check of request tables: the fake back office received exactly one request, and it is
// the one given. Fails the running test through QTest; call it last or check
// QTest::currentTestFailed() after it.

#include "fakeBackOffice.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace kelmtest {

// `body` as the bytes sent; empty when the request has none.
void verifyOnlyRequest(const FakeBackOffice &office, const QByteArray &method, const QString &path,
                       const QByteArray &query, const QByteArray &body);
// `body` as JSON, compared by value; undefined when the request has none.
void verifyOnlyJsonRequest(const FakeBackOffice &office, const QByteArray &method, const QString &path,
                           const QByteArray &query, const QJsonValue &body);
// The same over the requests given.
void verifyOnlyRequest(const QList<RecordedRequest> &sent, const QByteArray &method, const QString &path,
                       const QByteArray &query, const QByteArray &body);
void verifyOnlyJsonRequest(const QList<RecordedRequest> &sent, const QByteArray &method, const QString &path,
                           const QByteArray &query, const QJsonValue &body);

// What `office` received but the reads of a sale ("member/sale/get") that the request path
// makes just before a change it knows on the sale (a payment, a table's next round, a return),
// unless `path` is that read itself.
QList<RecordedRequest> withoutSaleReads(const FakeBackOffice &office, const QString &path);

}  // namespace kelmtest
