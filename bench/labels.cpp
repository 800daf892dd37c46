// Kitchen labels: the ESC/POS encoder alone on a receipt-sized picture, and one label from its
// data to printer bytes (PDF layout, 200 dpi raster, encoding). The ledger paces labels 800 ms
// apart, so a label should take well under 100 ms, the encoder under 5 ms.

#include "core/escpos/escPosGenerator.h"
#include "models/stickerPrinter.h"

#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

class BenchLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encodeImage()
    {
        // Text-like content: dark strokes on white, transparent margins.
        QImage image(630, 1200, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(QRect(10, 0, 610, 1200), Qt::white);
        for (int y = 0; y < 1200; y += 30) {
            painter.fillRect(QRect(20 + y % 90, y, 400, 14), Qt::black);
        }
        painter.end();
        QByteArray bytes;
        QBENCHMARK {
            escpos::EscPosGenerator generator;
            bytes = generator.imageCentered(image);
        }
        QVERIFY(bytes.size() > 630 * 3 * 50);
    }

    void labelToBytes()
    {
        const StickerData sticker{.orderNo = u"105"_s,
                                  .place = u"Ширээ 12"_s,
                                  .date = QDateTime(QDate(2025, 3, 7), QTime(9, 30)),
                                  .name = u"Цуйван үхрийн махтай, ногоотой, том порц"_s,
                                  .quantity = 2,
                                  .index = 1,
                                  .total = 3};
        QByteArray bytes;
        QBENCHMARK {
            const Parsed<QByteArray> pdf = StickerPrinterService::buildPdf(sticker);
            bytes = pdf ? StickerPrinterService::pdfToEscPos(*pdf).valueOr({}) : QByteArray();
        }
        QVERIFY(!bytes.isEmpty());
    }
};

QTEST_MAIN(BenchLabels)
#include "labels.moc"
