#include "onlyRequest.h"

#include <QTest>

namespace kelmtest {

void verifyOnlyRequest(const FakeBackOffice &office, const QByteArray &method, const QString &path,
                       const QByteArray &query, const QByteArray &body)
{
    const QList<RecordedRequest> sent = office.requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().method, method);
    QCOMPARE(sent.first().path, path);
    QCOMPARE(sent.first().query, query);
    QCOMPARE(sent.first().body, body);
}

}  // namespace kelmtest
