// The range document of 100 tables, from the links to the PDF's bytes: the owner waits on it
// behind the busy button (budget under 2 s).

#include "core/fonts.h"
#include "widgets/restaurant/tableQr/tableQrData.h"
#include "widgets/restaurant/tableQr/tableQrPdf.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

class BenchTableQr : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { loadFonts(); }

    void hundredTables()
    {
        const QString branchId = u"00000000-0000-4000-8000-000000000001"_s;
        QList<tableQr::QrPage> pages;
        for (int number = 1; number <= 100; ++number) {
            pages.append({.data = tableQr::tableQrData(u"menu.kelm.mn"_s, branchId, number).value_or(QString()),
                          .caption = tableQr::tableCaption(number)});
        }
        QBENCHMARK {
            const Parsed<QByteArray> pdf = tableQr::buildQrPdf(pages);
            QVERIFY(pdf);
        }
    }
};

QTEST_MAIN(BenchTableQr)
#include "tableQr.moc"
