// The sample receipt (80 mm, two copies) from its data to printer bytes: painted straight at
// 200 dpi, as the test screen prints it (budget 30 ms), and through the PDF for comparison.

#include "core/escpos/ticket.h"
#include "models/receiptLayout.h"

#include <QTest>

class BenchReceipt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void direct()
    {
        const PrintData data = preparePrintData({QStringLiteral("Pos80"), false, 2});
        QByteArray bytes;
        QBENCHMARK {
            bytes = receiptTicket(data).valueOr({});
        }
        QVERIFY(!bytes.isEmpty());
    }

    void viaPdf()
    {
        const PrintData data = preparePrintData({QStringLiteral("Pos80"), false, 2});
        QByteArray bytes;
        QBENCHMARK {
            const Parsed<QByteArray> pdf = buildPdfDocument(data);
            bytes = pdf ? escpos::generateTicketFromPdf(*pdf).valueOr({}) : QByteArray();
        }
        QVERIFY(!bytes.isEmpty());
    }
};

QTEST_MAIN(BenchReceipt)
#include "receipt.moc"
