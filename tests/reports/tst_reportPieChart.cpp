// The reports' pie read from its series: the shares written on the sections, colour i mod 10,
// a legend of five, the touched section, and no pie without a positive total.

#include "components/charts/reportPieChart.h"
#include "components/widgets/myText.h"
#include "support/testRegistry.h"

#include <QPieSeries>
#include <QPieSlice>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Feeds ReportPieChart lists of quantities with a total and reads back its series, legend and
// touched index. entries() makes the input and labels() the list of visible shares, both in the
// order of the quantities, so one index means the same product on the slices, the legend and the
// expected lists. No chart is shown on screen: hovering is played by emitting the series' own
// signal. Each test builds its own chart, so only the calls within one test affect each other.
QList<PieEntry> entries(const QList<double> &quantities)
{
    QList<PieEntry> list;
    for (int i = 0; i < quantities.size(); ++i) {
        // Names count from 1, so the entry at index 0 is number 1, as the legend check expects.
        list.append({u"Бүтээгдэхүүн %1"_s.arg(i + 1), quantities.at(i)});
    }
    return list;
}

QStringList labels(const ReportPieChart &chart)
{
    QStringList texts;
    // A hidden label becomes an empty string instead of being skipped, which keeps each text at
    // its slice's index.
    for (const QPieSlice *slice : chart.series()->slices()) {
        texts.append(slice->isLabelVisible() ? slice->label() : QString());
    }
    return texts;
}

}  // namespace

class TestReportPieChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shares_data()
    {
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("shares");
        // The total is handed in beside the quantities and is the sum of their sizes: 2 + 6 = 8,
        // so the shares are 2/8 and 6/8.
        QTest::newRow("returns are counted by size") << QList<double>{-2, -6} << 8.0 << QList<double>{2, 6}
                                                     << QStringList{u"25%"_s, u"75%"_s};
        QTest::newRow("rounded to whole percents") << QList<double>{1, 2} << 3.0 << QList<double>{1, 2}
                                                   << QStringList{u"33%"_s, u"67%"_s};
        // The empty row keeps a slice of value 0; only its label is hidden.
        QTest::newRow("a row without sales has no share") << QList<double>{4, 0} << 4.0 << QList<double>{4, 0}
                                                          << QStringList{u"100%"_s, QString()};
    }
    void shares()
    {
        QFETCH(QList<double>, quantities);
        QFETCH(double, total);
        QFETCH(QList<double>, values);
        QFETCH(QStringList, shares);
        ReportPieChart chart;
        chart.setEntries(entries(quantities), total);
        QVERIFY(chart.hasPie());
        QList<double> shown;
        for (const QPieSlice *slice : chart.series()->slices()) {
            shown.append(slice->value());
        }
        QCOMPARE(shown, values);
        QCOMPARE(labels(chart), shares);
    }

    void coloursRepeatAfterTenAndTheLegendShowsFive()
    {
        ReportPieChart chart;
        // Eleven entries, one more than there are colours: index 10 takes the colour of index 0.
        // The total is their sum, 65 + 1.9.
        chart.setEntries(entries({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1.9}), 66.9);
        const QList<QPieSlice *> slices = chart.series()->slices();
        QCOMPARE(slices.size(), 11);
        QCOMPARE(slices.at(0)->color(), QColor(0xFF42A5F5));
        QCOMPARE(slices.at(9)->color(), QColor(0xFF7986CB));
        QCOMPARE(slices.at(10)->color(), slices.at(0)->color());
        QCOMPARE(chart.legend().size(), ReportPieChart::legendRows);
        // The legend follows the slices' order and shares their colours, so its entry 1 stands for
        // slice 1.
        QCOMPARE(chart.legend().at(1)->color(), slices.at(1)->color());
        // The quantity is cut towards zero in the legend.
        QCOMPARE(chart.legend().at(0)->label()->text(), u"Бүтээгдэхүүн 1 (11ш)"_s);
    }

    void emptySectionIsTransparent()
    {
        ReportPieChart chart;
        chart.setEntries(entries({3, 0}), 3);
        QCOMPARE(chart.series()->slices().at(1)->color().alpha(), 0);
    }

    void hoverMakesTheTouchedSection()
    {
        ReportPieChart chart;
        chart.setEntries(entries({5, 3, 2}), 10);
        // Connected before the first hover, or the change to 1 would not be counted.
        QSignalSpy touched(&chart, &ReportPieChart::touchedIndexChanged);
        QPieSlice *second = chart.series()->slices().at(1);
        // Qt signals are public functions, so the test can emit the series' signal itself and
        // needs neither a window nor a pointer.
        Q_EMIT chart.series()->hovered(second, true);
        QCOMPARE(chart.touchedIndex(), 1);
        QVERIFY(second->isExploded());
        QVERIFY(chart.legend().at(1)->isTouched());
        QCOMPARE(chart.legend().at(1)->label()->textFont().bold(), true);
        QVERIFY(!chart.legend().at(0)->isTouched());
        Q_EMIT chart.series()->hovered(second, false);
        QCOMPARE(chart.touchedIndex(), -1);
        QVERIFY(!second->isExploded());
        // One change on entering, to 1, and one on leaving, back to -1, which means no section.
        QCOMPARE(touched.size(), 2);
    }

    void noPieWithoutAPositiveTotal_data()
    {
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<double>("total");
        QTest::newRow("no rows") << QList<double>{} << 0.0;
        QTest::newRow("quantities summing to zero") << QList<double>{2, -2} << 0.0;
        // Every ordered comparison with NaN is false, so a check for "zero or less" would let it
        // through; the total has to be asked whether it is above zero.
        QTest::newRow("not a number") << QList<double>{1} << std::numeric_limits<double>::quiet_NaN();
    }
    void noPieWithoutAPositiveTotal()
    {
        QFETCH(QList<double>, quantities);
        QFETCH(double, total);
        ReportPieChart chart;
        // A real pie comes first, so the second call has to take away the old slices and legend
        // and not merely add none.
        chart.setEntries(entries({1, 2}), 3);
        chart.setEntries(entries(quantities), total);
        QVERIFY(!chart.hasPie());
        QCOMPARE(chart.series()->count(), 0);
        QVERIFY(chart.legend().isEmpty());
        QCOMPARE(chart.noDataText()->text(), u"Мэдээлэл байхгүй"_s);
    }
};

KELM_TEST(TestReportPieChart)
#include "tst_reportPieChart.moc"
