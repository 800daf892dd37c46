// A month of reports for 3 businesses, where the owner waits: the product report (300 products
// × 31 days, 9,300 day rows plus months and years) read and made the product tab's display list,
// its first 50 entries shown, a search keystroke over all rows; the revenue (31 days × 3) charted
// and painted, and repainted zoomed; the category tab's sums from 12 group answers. Each is
// timed five times and the median reported.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_reports

#include "components/charts/reportRevenueChart.h"
#include "components/lists/reportProductsModel.h"
#include "core/json.h"
#include "core/myResult.h"
#include "models/reportProduct.h"
#include "models/reportRevenue.h"
#include "widgets/report/reportCategoryTab.h"
#include "widgets/report/reportProductTab.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int businesses = 3;
constexpr int products = 300;
constexpr int days = 31;
constexpr int groups = 12;
const QStringList names{u"Green Tea"_s, u"Latte"_s, u"Бууз"_s, u"Цуйван"_s, u"Хуушуур"_s, u"Americano"_s};

QJsonObject productRow(int product, int business, const QDate &day, int grouping)
{
    return {{u"masterName"_s, u"Business %1"_s.arg(business)},
            {u"branchName"_s, u"Branch %1"_s.arg(product % 2)},
            {u"id"_s, u"p-%1"_s.arg(product)},
            {u"name"_s, u"%1 %2"_s.arg(names.at(product % names.size())).arg(product)},
            {u"date"_s, grouping == 0 ? QJsonValue(day.startOfDay().toString(Qt::ISODate)) : QJsonValue::Null},
            {u"year"_s, day.year()},
            {u"month"_s, grouping == 2 ? 0 : day.month()},
            {u"qty"_s, 1.0 + product % 7},
            {u"price"_s, 2500.0 * (1 + product % 7)}};
}

// The answer envelope of a product report: `perDay` products each day, and their month and year.
QByteArray productAnswer(int perDay)
{
    QJsonArray dayRows;
    QJsonArray monthRows;
    QJsonArray yearRows;
    const QDate first(2024, 3, 1);
    for (int d = days - 1; d >= 0; --d) {
        for (int p = 0; p < perDay; ++p) {
            dayRows.append(productRow(p, p % businesses, first.addDays(d), 0));
        }
    }
    for (int p = 0; p < perDay; ++p) {
        monthRows.append(productRow(p, p % businesses, first, 1));
        yearRows.append(productRow(p, p % businesses, first, 2));
    }
    const QJsonObject data{{u"days"_s, dayRows}, {u"months"_s, monthRows}, {u"years"_s, yearRows}};
    return QJsonDocument(QJsonObject{{u"status"_s, true}, {u"message"_s, u""_s}, {u"data"_s, data}}).toJson(
        QJsonDocument::Compact);
}

ReportRevenue monthOfRevenue()
{
    ReportRevenue revenue;
    for (int d = days - 1; d >= 0; --d) {
        for (int b = 0; b < businesses; ++b) {
            ReportRevenueItem row;
            row.masterName = u"Business %1"_s.arg(b);
            row.branchName = u"Төв"_s;
            row.date = QDate(2024, 3, 1).addDays(d).startOfDay();
            row.year = 2024;
            row.month = 3;
            row.price = 1'500'000.0 + 250'000.0 * ((d * 7 + b * 3) % 11);
            revenue.days.append(row);
        }
    }
    return revenue;
}

MyResult answerOf(const QByteArray &bytes)
{
    return MyResult::fromJson(json::parse(bytes).value()).value();
}

// `step` five times; the median in milliseconds, all five printed under `name`.
double timed(const char *name, const std::function<void()> &step)
{
    QList<double> milliseconds;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        milliseconds.append(double(timer.nsecsElapsed()) / 1e6);
    }
    qInfo("%s: %.1f (first), %.1f, %.1f, %.1f, %.1f ms", name, milliseconds.at(0), milliseconds.at(1),
          milliseconds.at(2), milliseconds.at(3), milliseconds.at(4));
    std::sort(milliseconds.begin(), milliseconds.end());
    return milliseconds.at(2);
}

}  // namespace

class BenchReports : public QObject {
    Q_OBJECT

    QByteArray productBytes;

private Q_SLOTS:
    void initTestCase()
    {
        // As the program does: local-time lookups otherwise reread the zone for every date.
        if (qEnvironmentVariableIsEmpty("TZ")) {
            qputenv("TZ", ":/etc/localtime");
        }
        productBytes = productAnswer(products);
        qInfo("product answer: %lld bytes", static_cast<long long>(productBytes.size()));
    }

    // From the answer's bytes to the product tab's display list.
    void productReadAndDisplayList()
    {
        const double ms = timed("read the product report and build the display list", [this] {
            const MyResult result = answerOf(productBytes);
            const ReportProduct report = dataToReportProduct(result).value();
            const auto rows = productDisplay::prepare(report, 0);
            const QList<productDisplay::Entry> entries = productDisplay::entries(*rows, QString());
            QCOMPARE(entries.size(), products * days + days);
        });
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
    }

    // Where the reading goes: the bytes to JSON, JSON to records, the rows' order and texts,
    // the entries under their headers.
    void productReadParts()
    {
        QJsonValue json;
        timed("  product report bytes to JSON", [&] { json = json::parse(productBytes).value(); });
        MyResult result;
        timed("  its envelope", [&] { result = MyResult::fromJson(json).value(); });
        ReportProduct report;
        timed("  its records", [&] { report = dataToReportProduct(result).value(); });
        std::shared_ptr<const productDisplay::Rows> rows;
        timed("  rows ordered, with their texts", [&] { rows = productDisplay::prepare(report, 0); });
        timed("  entries under headers", [&] { QVERIFY(!productDisplay::entries(*rows, QString()).isEmpty()); });
    }

    // The display list shown on the tab: its first 50 entries laid out and painted.
    void productFirstEntriesShown()
    {
        const auto rows = productDisplay::prepare(dataToReportProduct(answerOf(productBytes)).value(), 0);
        ReportProductTab tab;
        tab.resize(900, 1400);
        tab.show();
        QCoreApplication::processEvents();
        const double ms = timed("first 50 entries shown", [&] {
            tab.startLoad(QString());
            tab.showRows(rows);
            QCoreApplication::processEvents();  // the page laid out for them
            QVERIFY(!tab.grab().isNull());
            QCOMPARE(tab.shownCount(), ReportProductTab::pageSize);
        });
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
    }

    // One keystroke over 9,300 rows, until the list has repainted.
    void productSearchKeystroke()
    {
        const ReportProduct report = dataToReportProduct(answerOf(productBytes)).value();
        ReportProductTab tab;
        tab.resize(900, 1400);
        tab.show();
        tab.showReport(report, 0);
        QCoreApplication::processEvents();
        const QStringList keys{u"t"_s, u"te"_s, u"tea"_s, u"te"_s, u"t"_s};
        int next = 0;
        const double ms = timed("search keystroke", [&] {
            tab.setSearchText(keys.at(next++ % keys.size()));
            QCoreApplication::processEvents();
            QVERIFY(!tab.grab().isNull());
        });
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
    }

    // The month's revenue of 3 businesses charted and painted for the first time.
    void revenueChartFirstPaint()
    {
        const ReportRevenue revenue = monthOfRevenue();
        const double ms = timed("revenue chart built and first painted", [&] {
            ReportRevenueChart chart;
            chart.resize(900, ReportRevenueChart::chartHeight);
            chart.setPlot(revenueChart::plot(revenue.days, u"?"_s));
            chart.show();
            QVERIFY(!chart.grab().isNull());
        });
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
    }

    // A repaint, and a zoom in or out until repainted.
    void revenueChartRepaint_data()
    {
        QTest::addColumn<bool>("zoom");
        QTest::newRow("repaint") << false;
        QTest::newRow("zoom") << true;
    }
    void revenueChartRepaint()
    {
        QFETCH(bool, zoom);
        ReportRevenueChart chart;
        chart.resize(900, ReportRevenueChart::chartHeight);
        chart.setPlot(revenueChart::plot(monthOfRevenue().days, u"?"_s));
        chart.show();
        QVERIFY(!chart.grab().isNull());
        const double ms = timed(zoom ? "revenue chart zoomed" : "revenue chart repainted", [&] {
            if (zoom) {
                chart.toggleZoom(15);
            }
            QVERIFY(!chart.grab().isNull());
        });
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
    }

    // The category tab's sums from 12 group answers (25 products × 31 days each) as the request
    // path hands them over; their bytes are read as each answer comes, timed apart.
    void categorySums()
    {
        QList<QByteArray> bytes;
        for (int g = 0; g < groups; ++g) {
            bytes.append(productAnswer(products / groups));
        }
        QList<MyResult> answers;
        timed("12 group answers read from their bytes", [&] {
            answers.clear();
            for (const QByteArray &answer : std::as_const(bytes)) {
                answers.append(answerOf(answer));
            }
        });
        const double ms = timed("category sums from 12 answers", [&] {
            QList<CategorySaleSummaryItem> summaries;
            for (int g = 0; g < groups; ++g) {
                const std::optional<double> sum = categorySales::sumOf(answers.at(g));
                summaries.append({.id = QString::number(g), .name = u"Group"_s, .total = sum.value_or(0)});
            }
            QCOMPARE(categorySales::sorted(summaries).size(), groups);
        });
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
    }
};

QTEST_MAIN(BenchReports)
#include "reports.moc"
