// The sounds made at build time: every table sound ends before the second phrase starts.

#include "support/testRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// Seconds of sound in a PCM WAV file; -1 when it cannot be read.
double wavSeconds(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 44 || !bytes.startsWith("RIFF")) {
        return -1;
    }
    const quint32 byteRate = qFromLittleEndian<quint32>(bytes.constData() + 28);
    const qsizetype data = bytes.indexOf("data", 12);
    if (data < 0 || byteRate == 0) {
        return -1;
    }
    return qFromLittleEndian<quint32>(bytes.constData() + data + 4) / double(byteRate);
}

}  // namespace

class TestKitchenSounds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableSoundsEndBeforeTheSecondPhrase()
    {
        const QDir audios(QStringLiteral(KELM_SOUNDS_ROOT "/audios"));
        for (int table = 0; table <= 99; ++table) {
            const QString path = audios.filePath(u"numbers/table%1.wav"_s.arg(table));
            const double seconds = wavSeconds(path);
            QVERIFY2(seconds > 0.2 && seconds <= 1.1, qPrintable(path + u" lasts "_s + QString::number(seconds)));
        }
        for (const QString &other : {u"others/newOrder.wav"_s, u"others/second-2.wav"_s, u"numbers/999.wav"_s}) {
            QVERIFY2(wavSeconds(audios.filePath(other)) > 0.2, qPrintable(other));
        }
    }
};

KELM_TEST(TestKitchenSounds)
#include "tst_kitchenSounds.moc"
