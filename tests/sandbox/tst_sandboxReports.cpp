// The owner's reports as the program reads them from a running sandbox: a month of revenue by
// day, month and year that add up alike, a day's payments that add up to its revenue, the
// product groups of every business with each group's product sales, and today's tabs that agree.

#include "sandboxFixture.h"

#include "models/productGroup.h"
#include "models/reportHome.h"
#include "models/reportProduct.h"
#include "models/reportRevenue.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::SandboxFixture;

namespace {

double sum(const QList<ReportRevenueItem> &rows)
{
    double total = 0;
    for (const ReportRevenueItem &row : rows) {
        total += row.price;
    }
    return total;
}

double sum(const QList<ReportProductItem> &rows)
{
    double total = 0;
    for (const ReportProductItem &row : rows) {
        total += row.price;
    }
    return total;
}

}  // namespace

class TestSandboxReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        fixture = std::make_unique<SandboxFixture>(DemoRole::owner);
        QVERIFY(fixture->started());
    }

    void cleanupTestCase() { fixture.reset(); }

    // The 30 days before today: one row per day and branch, newest first, and the same total
    // by day, by month and by year.
    void aMonthOfRevenue()
    {
        const QDate today = QDate::currentDate();
        const std::optional<QDateTime> start = today.addDays(-30).startOfDay();
        const std::optional<QDateTime> end = today.addDays(-1).endOfDay();
        Parsed<ReportRevenue> revenue
            = dataToReportRevenue(QCoro::waitFor(ReportRevenue::request(QString(), QString(), false, false, start, end)));
        QVERIFY2(revenue, revenue ? "" : qPrintable(revenue.error().message()));
        QSet<QDate> days;
        for (const ReportRevenueItem &row : revenue->days) {
            QVERIFY(row.date);
            QVERIFY(!row.masterName.isEmpty());
            days.insert(row.date->date());
        }
        QCOMPARE(days.size(), 30);
        QVERIFY(revenue->days.first().date >= revenue->days.last().date);
        QVERIFY(sum(revenue->days) > 0);
        QCOMPARE(sum(revenue->months), sum(revenue->days));
        QCOMPARE(sum(revenue->years), sum(revenue->days));
    }

    // A day's payments by method add up to that day's revenue.
    void aDaysPayments()
    {
        const QDate day = QDate::currentDate().addDays(-3);
        Parsed<ReportRevenue> revenue = dataToReportRevenue(QCoro::waitFor(
            ReportRevenue::request(QString(), QString(), false, false, day.startOfDay(), day.endOfDay())));
        QVERIFY(revenue);
        Parsed<QList<ReportRevenueItem>> payments = dataToReportRevenueItems(QCoro::waitFor(ReportRevenue::requestDetail(
            QString(), QString(), day.year(), day.month(), day.day(), day.startOfDay(), day.endOfDay())));
        QVERIFY2(payments, payments ? "" : qPrintable(payments.error().message()));
        QVERIFY(!payments->isEmpty());
        QSet<QString> names;
        for (const ReportRevenueItem &payment : *payments) {
            QVERIFY(!payment.paymentName.isEmpty());
            names.insert(payment.paymentName);
        }
        QCOMPARE(names.size(), payments->size());
        QCOMPARE(sum(*payments), sum(revenue->days));
    }

    // With no business chosen the groups of the demo business come; each group's product sales
    // are its own, and all of them together no more than every product's.
    void categories()
    {
        Parsed<QList<ProductGroup>> groups = dataToCategorys(QCoro::waitFor(ProductGroup::requestItems(QString())));
        QVERIFY2(groups, groups ? "" : qPrintable(groups.error().message()));
        QVERIFY(!groups->isEmpty());
        const QDate today = QDate::currentDate();
        const std::optional<QDateTime> start = today.addDays(-30).startOfDay();
        const std::optional<QDateTime> end = today.addDays(-1).endOfDay();
        Parsed<ReportProduct> all = dataToReportProduct(
            QCoro::waitFor(ReportProduct::request(QString(), QString(), false, false, start, end)));
        QVERIFY(all);
        double byGroups = 0;
        int groupsSold = 0;
        for (const ProductGroup &group : *groups) {
            Parsed<ReportProduct> sold = dataToReportProduct(QCoro::waitFor(
                ReportProduct::requestProductGroup(QString(), QString(), false, false, start, end, group.id)));
            QVERIFY(sold);
            byGroups += sum(sold->days);
            groupsSold += sold->days.isEmpty() ? 0 : 1;
        }
        QVERIFY(groupsSold > 1);
        QVERIFY(byGroups > 0);
        QVERIFY(byGroups <= sum(all->days) + 0.001);
    }

    // The dashboard, revenue, categories and products add up to the same amount, for the demo
    // business and for all businesses alike: today's open table sales have sold nothing yet, and
    // the month's returns took their lines and money back. Another business sold nothing.
    void theTabsAgree_data()
    {
        QTest::addColumn<bool>("otherBusiness");
        QTest::addColumn<bool>("allBusinesses");
        QTest::addColumn<int>("firstDay");  // days before today
        QTest::addColumn<int>("lastDay");
        QTest::newRow("today, the demo business") << false << false << 0 << 0;
        QTest::newRow("today, every business") << false << true << 0 << 0;
        QTest::newRow("today, another business") << true << false << 0 << 0;
        QTest::newRow("the month before, with returns") << false << false << 30 << 1;
    }

    void theTabsAgree()
    {
        QFETCH(bool, otherBusiness);
        QFETCH(bool, allBusinesses);
        QFETCH(int, firstDay);
        QFETCH(int, lastDay);
        const sandbox::DemoWorld &world = fixture->sandbox().world();
        QString masterId = allBusinesses ? QString() : world.business.id;
        if (otherBusiness) {
            const QJsonArray masters = world.owners.masters();
            QVERIFY(masters.size() > 1);
            masterId = masters.at(1)[u"id"_s].toString();
            QVERIFY(masterId != world.business.id);
        }
        const QDate today = QDate::currentDate();
        const std::optional<QDateTime> start = today.addDays(-firstDay).startOfDay();
        const std::optional<QDateTime> end = today.addDays(-lastDay).endOfDay();

        Parsed<ReportHome> home =
            dataToReportHome(QCoro::waitFor(ReportHome::request(masterId, QString(), start, end, false, false)));
        QVERIFY(home);
        const double dashboard = home->totalPrice ? home->totalPrice->price : 0;
        Parsed<ReportRevenue> revenue = dataToReportRevenue(
            QCoro::waitFor(ReportRevenue::request(masterId, QString(), false, false, start, end)));
        QVERIFY(revenue);
        Parsed<ReportProduct> products = dataToReportProduct(
            QCoro::waitFor(ReportProduct::request(masterId, QString(), false, false, start, end)));
        QVERIFY(products);
        Parsed<QList<ProductGroup>> groups = dataToCategorys(QCoro::waitFor(ProductGroup::requestItems(masterId)));
        QVERIFY(groups);
        double byGroups = 0;
        for (const ProductGroup &group : *groups) {
            Parsed<ReportProduct> sold = dataToReportProduct(QCoro::waitFor(
                ReportProduct::requestProductGroup(masterId, QString(), false, false, start, end, group.id)));
            QVERIFY(sold);
            byGroups += sum(sold->days);
        }

        QCOMPARE(dashboard > 0, !otherBusiness);
        QCOMPARE(sum(revenue->days), dashboard);
        QCOMPARE(sum(products->days), dashboard);
        QCOMPARE(byGroups, dashboard);
    }

private:
    std::unique_ptr<SandboxFixture> fixture;
};

KELM_TEST(TestSandboxReports)
#include "tst_sandboxReports.moc"
