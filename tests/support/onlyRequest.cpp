/*
 * Checks that a list of recorded requests holds exactly one, with the method, path, query and body
 * given. The overloads taking a FakeBackOffice pass its requests on to those taking a list, which
 * share verifyOnlyTarget and then compare the body as bytes or as JSON. A failed QTest check
 * returns only from the function it stands in, so each caller of verifyOnlyTarget has to ask
 * whether the test failed before it goes on.
 */
#include "onlyRequest.h"

#include "support/arrivals.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

void verifyOnlyTarget(const QList<RecordedRequest> &sent, const QByteArray &method, const QString &path,
                      const QByteArray &query)
{
    // Comes first because first() below needs a list that is not empty.
    QVERIFY2(sent.size() == 1, qPrintable(u"%1 requests arrived, not 1:\n"_s.arg(sent.size()) + arrivals(sent)));
    QCOMPARE(sent.first().method, method);
    QCOMPARE(sent.first().path, path);
    QCOMPARE(sent.first().query, query);
}

}  // namespace

void verifyOnlyRequest(const FakeBackOffice &office, const QByteArray &method, const QString &path,
                       const QByteArray &query, const QByteArray &body)
{
    verifyOnlyRequest(office.requests(), method, path, query, body);
}

void verifyOnlyJsonRequest(const FakeBackOffice &office, const QByteArray &method, const QString &path,
                           const QByteArray &query, const QJsonValue &body)
{
    verifyOnlyJsonRequest(office.requests(), method, path, query, body);
}

void verifyOnlyRequest(const QList<RecordedRequest> &sent, const QByteArray &method, const QString &path,
                       const QByteArray &query, const QByteArray &body)
{
    verifyOnlyTarget(sent, method, path, query);
    // Without this return, a failed count of 0 would still lead to sent.first() on an empty list.
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(sent.first().body, body);
}

void verifyOnlyJsonRequest(const QList<RecordedRequest> &sent, const QByteArray &method, const QString &path,
                           const QByteArray &query, const QJsonValue &body)
{
    verifyOnlyTarget(sent, method, path, query);
    if (QTest::currentTestFailed()) {
        return;
    }
    // Undefined means no body at all; a JSON null is a value and is compared as one.
    if (body.isUndefined()) {
        QCOMPARE(sent.first().body, QByteArray());
    } else {
        QCOMPARE(sent.first().json(), body);
    }
}

QList<RecordedRequest> withoutSaleReads(const FakeBackOffice &office, const QString &path)
{
    QList<RecordedRequest> sent = office.requests();
    sent.removeIf([&path](const RecordedRequest &request) {
        // When `path` is the sale read itself, the two conditions exclude each other and nothing
        // is removed.
        return request.path == QStringLiteral("member/sale/get") && request.path != path;
    });
    return sent;
}

}  // namespace kelmtest
