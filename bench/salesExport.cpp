// The sales download of 10,000 lines, from the report's lines to the workbook in its folder:
// the loading overlay waits on it (budget under 1 s).

#include "widgets/settings/salesExport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class BenchSalesExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tenThousandLines()
    {
        QList<ReportMemberSaleProduct> lines;
        const QDateTime start(QDate(2024, 5, 1), QTime(9, 0));
        for (int i = 0; i < 10000; ++i) {
            lines.append({.categoryName = u"Бүлэг %1"_s.arg(i % 12),
                          .productName = u"Бүтээгдэхүүн %1"_s.arg(i % 640),
                          .date = start.addSecs(i * 240),
                          .qty = double(1 + i % 5),
                          .totalPrice = 1500.0 * (1 + i % 7)});
        }
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QBENCHMARK {
            const MyResult saved = exportToExcel(lines, folder.path());
            QVERIFY(saved.status);
        }
    }
};

QTEST_MAIN(BenchSalesExport)
#include "salesExport.moc"
