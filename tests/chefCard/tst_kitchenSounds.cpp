// The kitchen's sounds, made by the build's script for a few tables: every table sound ends
// before the second phrase starts, and a second run makes only what is missing.

#include "support/testPaths.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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
        if (QStandardPaths::findExecutable(u"espeak-ng"_s).isEmpty()
            || QStandardPaths::findExecutable(u"sox"_s).isEmpty()) {
            QSKIP("espeak-ng and sox are not installed (scripts/setup installs them)");
        }
        // The longest table names, which the script has to speed up, and two short ones.
        const QList<int> tables{0, 12, 33, 66, 76, 86};
        QStringList tableArgs;
        for (int table : tables) {
            tableArgs << QString::number(table);
        }
        QTemporaryDir folder;
        QProcess script;
        script.start(kelmtest::paths::soundsScript(), {folder.path(), tableArgs.join(u' '), u"999"_s});
        QVERIFY(script.waitForFinished(60000));
        QVERIFY2(script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0,
                 script.readAllStandardError().constData());

        const QDir audios(folder.filePath(u"audios"_s));
        for (int table : tables) {
            const QString path = audios.filePath(u"numbers/table%1.wav"_s.arg(table));
            const double seconds = wavSeconds(path);
            QVERIFY2(seconds > 0.2 && seconds <= 1.1, qPrintable(path + u" lasts "_s + QString::number(seconds)));
        }
        for (const QString &other : {u"others/newOrder.wav"_s, u"others/second-2.wav"_s, u"numbers/999.wav"_s}) {
            QVERIFY2(wavSeconds(audios.filePath(other)) > 0.2, qPrintable(other));
        }
        // Only what was asked for.
        QVERIFY(!QFile::exists(audios.filePath(u"numbers/table1.wav"_s)));
        QVERIFY(!QFile::exists(audios.filePath(u"numbers/31.wav"_s)));

        // Made again, it keeps what is there and makes what is missing.
        const QString kept = audios.filePath(u"numbers/table0.wav"_s);
        const QDateTime keptAt = QFileInfo(kept).lastModified();
        QVERIFY(QFile::remove(audios.filePath(u"numbers/table12.wav"_s)));
        QTest::qWait(20);
        script.start(kelmtest::paths::soundsScript(), {folder.path(), tableArgs.join(u' '), u"999"_s});
        QVERIFY(script.waitForFinished(60000));
        QCOMPARE(script.exitCode(), 0);
        QVERIFY(wavSeconds(audios.filePath(u"numbers/table12.wav"_s)) > 0.2);
        QCOMPARE(QFileInfo(kept).lastModified(), keptAt);
    }
};

KELM_TEST(TestKitchenSounds)
#include "tst_kitchenSounds.moc"
