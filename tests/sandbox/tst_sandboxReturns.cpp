// Item returns against a running sandbox: the demo's return code is stored as a hash only, in a
// file only its owner reads, and a paid demo sale takes a line back (a negative line, the
// returned quantity lowered, the amounts lowered and the line's price paid back) and refuses
// more than is left. A sandbox started again the same day still has the return.

#include "sandboxFixture.h"

#include "demoId.h"

#include "core/returnCode.h"
#include "models/memberSale.h"
#include "models/reportRevenue.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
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

// Today's revenue as the owner's reports show it.
double todaysRevenue()
{
    const QDate today = QDate::currentDate();
    Parsed<ReportRevenue> revenue = dataToReportRevenue(
        QCoro::waitFor(ReportRevenue::request(QString(), QString(), false, false, today.startOfDay(), today.endOfDay())));
    double total = 0;
    for (const ReportRevenueItem &row : revenue ? revenue->days : QList<ReportRevenueItem>()) {
        total += row.price;
    }
    return total;
}

const QString keptName = u"sandbox-sales.json"_s;

// The returned quantity of a line as a device's folder keeps it.
double keptReturnedQty(const QString &folder, const QString &lineId)
{
    QFile file(QDir(folder).filePath(keptName));
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object();
    for (const QString &store : {u"sales"_s, u"history"_s}) {
        for (const QJsonValue sale : kept[store].toArray()) {
            for (const QJsonValue line : sale[u"items"_s].toArray()) {
                if (line[u"id"_s].toString() == lineId) {
                    return line[u"returnedQty"_s].toDouble();
                }
            }
        }
    }
    return 0;
}

// A device folder holding a copy of the sales.
bool copyKept(const QString &from, const QTemporaryDir &to)
{
    return to.isValid() && QFile::copy(QDir(from).filePath(keptName), QDir(to.path()).filePath(keptName));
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

    // Started again the same day, the sandbox still has the return: the line stays returned with
    // its refund, and today's revenue stays lower by it. Each device's folder keeps a copy and the
    // newest counts, whichever device's folder is read first.
    void aReturnOutlivesTheSandbox()
    {
        const QString id = sandbox::demoId(u"sale"_s, u"207"_s);
        const MemberSale before = loadSale(id);
        QVERIFY(!before.items.isEmpty());
        const MemberSaleItem line = before.items.last();
        QVERIFY(line.qty >= 2);
        const double revenueBefore = todaysRevenue();
        QVERIFY(revenueBefore > 0);
        QTemporaryDir older;
        QVERIFY(copyKept(fixture->folder(), older));

        const MyResult result = QCoro::waitFor(MemberSaleItem::requestReturn(line, 1, std::nullopt, QString()));
        QVERIFY2(result.status, qPrintable(result.messageWS()));
        QTRY_COMPARE_WITH_TIMEOUT(keptReturnedQty(fixture->folder(), line.id), line.returnedQty - 1, kelmtest::peerTimeout);
        const MemberSale returned = loadSale(id);
        const double revenueAfter = todaysRevenue();
        QCOMPARE(revenueAfter, revenueBefore - line.discountedPrice);
        QTemporaryDir newer;
        QVERIFY(copyKept(fixture->folder(), newer));

        const auto end = qScopeGuard([this] { fixture->installSettings(DemoRole::manager); });
        for (const bool newerFirst : {true, false}) {
            QTemporaryDir olderCopy;
            QTemporaryDir newerCopy;
            QVERIFY(copyKept(older.path(), olderCopy) && copyKept(newer.path(), newerCopy));
            const QString managerFolder = (newerFirst ? newerCopy : olderCopy).path();
            const QString waiterFolder = (newerFirst ? olderCopy : newerCopy).path();
            sandbox::Sandbox again({DemoRole::manager, DemoRole::waiter});
            QVERIFY(again.start());
            QString error;
            const QString settings = QDir(managerFolder).filePath(u"settings.json"_s);
            QVERIFY2(again.writeSettings(DemoRole::manager, settings, &error), qPrintable(error));
            QVERIFY2(again.writeSettings(DemoRole::waiter, QDir(waiterFolder).filePath(u"settings.json"_s), &error),
                     qPrintable(error));
            Config::install(Config::load(settings));

            const MemberSale kept = loadSale(id);
            QCOMPARE(kept.items.size(), returned.items.size());
            QCOMPARE(kept.items.at(before.items.size() - 1).returnedQty, line.returnedQty - 1);
            QCOMPARE(kept.pricePay, returned.pricePay);
            QCOMPARE(kept.payments.size(), returned.payments.size());
            QCOMPARE(kept.payments.last().price, -line.discountedPrice);
            QCOMPARE(todaysRevenue(), revenueAfter);
            // What is left of the line, and no more, can still come back.
            const MyResult tooMany = QCoro::waitFor(
                MemberSaleItem::requestReturn(kept.items.at(before.items.size() - 1), 2, std::nullopt, QString()));
            QVERIFY(!tooMany.status);
            // Both copies now hold the newest.
            QCOMPARE(keptReturnedQty(managerFolder, line.id), line.returnedQty - 1);
            QCOMPARE(keptReturnedQty(waiterFolder, line.id), line.returnedQty - 1);
        }
    }

private:
    std::unique_ptr<SandboxFixture> fixture;
};

KELM_TEST(TestSandboxReturns)
#include "tst_sandboxReturns.moc"
