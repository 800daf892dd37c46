// Item returns against a running sandbox: the demo's return code is stored as a hash only, in a
// file only its owner reads, and a paid demo sale takes a line back (a negative line, the
// returned quantity lowered, the amounts lowered and the line's price paid back) and refuses
// more than is left.

#include "sandboxFixture.h"

#include "demoId.h"

#include "core/returnCode.h"
#include "models/memberSale.h"
#include "support/testRegistry.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::SandboxFixture;

namespace {

MemberSale loadSale(const QString &id)
{
    Parsed<std::optional<MemberSale>> sale = dataToMemberSale(QCoro::waitFor(MemberSale::requestGet(id)));
    return sale && *sale ? **sale : MemberSale();
}

}  // namespace

class TestSandboxReturns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        fixture = std::make_unique<SandboxFixture>(DemoRole::manager);
        QVERIFY(fixture->started());
    }

    void cleanupTestCase() { fixture.reset(); }

    // Only the hash is written, in a file only its owner reads.
    void theCodeIsKeptAsAHash()
    {
        QVERIFY(returnCode::matches(u"2580"_s, Config::current().returnCodeHash));
        QFile settings(fixture->settingsPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains("2580"));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(settings.permissions() & others, QFileDevice::Permissions());
    }

    void aPaidSaleTakesALineBack()
    {
        const QString id = sandbox::demoId(u"sale"_s, u"206"_s);
        const MemberSale before = loadSale(id);
        QVERIFY(!before.items.isEmpty());
        const MemberSaleItem line = before.items.first();
        QVERIFY(line.qty >= 2);
        const MyResult result = QCoro::waitFor(MemberSaleItem::requestReturn(line, 1, std::nullopt, u"cold"_s));
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        const MemberSale after = loadSale(id);
        QCOMPARE(after.items.size(), before.items.size() + 1);
        QCOMPARE(after.items.first().returnedQty, line.returnedQty - 1);
        QCOMPARE(after.items.last().qty, -1.0);
        // The sale comes to less by the line, and what was paid for it is paid back.
        QCOMPARE(after.pricePay, before.pricePay - line.discountedPrice);
        QCOMPARE(after.pricePaid, after.pricePay);
        QCOMPARE(after.payments.size(), before.payments.size() + 1);
        QCOMPARE(after.payments.last().price, -line.discountedPrice);
        const int left = int(after.items.first().qty + after.items.first().returnedQty);
        const MyResult tooMany =
            QCoro::waitFor(MemberSaleItem::requestReturn(after.items.first(), left + 1, std::nullopt, QString()));
        QVERIFY(!tooMany.status);
        QCOMPARE(loadSale(id).items.size(), after.items.size());
    }

private:
    std::unique_ptr<SandboxFixture> fixture;
};

KELM_TEST(TestSandboxReturns)
#include "tst_sandboxReturns.moc"
