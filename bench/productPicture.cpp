// A product photo from pick to base64: a 12-megapixel camera picture (JPEG and PNG) compressed
// to 1920 px off the UI thread and read as base64, as the picture box sends it; and the longest
// time the UI thread stood still meanwhile (it should stay under one 16 ms frame).

#include "components/utilsImages.h"
#include "core/utils.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A photo-like picture: gradients and shapes, so neither format compresses it to nothing.
QImage photo()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 4000, 3000);
    sky.setColorAt(0, QColor(0xE0, 0x8E, 0x45));
    sky.setColorAt(1, QColor(0x2E, 0x5B, 0x8D));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 160, 200));
        painter.drawEllipse(QPoint((i * 997) % 4000, (i * 577) % 3000), 40 + i % 90, 30 + i % 70);
    }
    painter.end();
    return image;
}

}  // namespace

class BenchProductPicture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        const QImage image = photo();
        QVERIFY(image.save(m_folder.filePath(u"photo.jpg"_s), "JPEG", 92));
        QVERIFY(image.save(m_folder.filePath(u"photo.png"_s), "PNG"));
    }

    void pickToBase64_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("jpeg") << u"photo.jpg"_s;
        QTest::newRow("png") << u"photo.png"_s;
    }
    void pickToBase64()
    {
        QFETCH(QString, name);
        const QString source = m_folder.filePath(name);
        QString base64;
        qint64 stall = 0;
        QBENCHMARK {
            // The UI thread's longest gap between two 1 ms ticks while the picture is made.
            QElapsedTimer clock;
            clock.start();
            qint64 last = 0;
            QTimer tick;
            QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
                stall = std::max(stall, clock.elapsed() - last);
                last = clock.elapsed();
            });
            tick.start(1);
            const std::optional<QString> compressed = QCoro::waitFor(compressFile(source));
            tick.stop();
            QVERIFY(compressed);
            QElapsedTimer encode;
            encode.start();
            base64 = Utils::setFileToBase64(*compressed);
            stall = std::max(stall, encode.elapsed());
        }
        QVERIFY(!base64.isEmpty());
        qInfo("%s: longest UI-thread stall %lld ms", qPrintable(name), stall);
    }

private:
    QTemporaryDir m_folder;
};

QTEST_MAIN(BenchProductPicture)
#include "productPicture.moc"
