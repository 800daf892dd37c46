#include "onlyRequest.h"

#include <QTest>

namespace kelmtest {

namespace {

void verifyOnlyTarget(const QList<RecordedRequest> &sent, const QByteArray &method, const QString &path,
                      const QByteArray &query)
{
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().method, method);
    QCOMPARE(sent.first().path, path);
    QCOMPARE(sent.first().query, query);
}

}  // namespace

void verifyOnlyRequest(const FakeBackOffice &office, const QByteArray &method, const QString &path,
                       const QByteArray &query, const QByteArray &body)
{
    const QList<RecordedRequest> sent = office.requests();
    verifyOnlyTarget(sent, method, path, query);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(sent.first().body, body);
}

void verifyOnlyJsonRequest(const FakeBackOffice &office, const QByteArray &method, const QString &path,
                           const QByteArray &query, const QJsonValue &body)
{
    const QList<RecordedRequest> sent = office.requests();
    verifyOnlyTarget(sent, method, path, query);
    if (QTest::currentTestFailed()) {
        return;
    }
    if (body.isUndefined()) {
        QCOMPARE(sent.first().body, QByteArray());
    } else {
        QCOMPARE(sent.first().json(), body);
    }
}

}  // namespace kelmtest
