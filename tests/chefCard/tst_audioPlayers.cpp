// The real sound service on a machine that may have no audio device: play always completes.

#include "services/audioPlayersService.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// A quarter second of a 440 Hz tone, 16 kHz mono 16-bit PCM.
QByteArray toneWav()
{
    constexpr int rate = 16000;
    QByteArray samples;
    for (int i = 0; i < rate / 4; ++i) {
        const qint16 value = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * i / rate));
        samples.append(reinterpret_cast<const char *>(&value), 2);
    }
    auto le32 = [](quint32 v) { v = qToLittleEndian(v); return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    auto le16 = [](quint16 v) { v = qToLittleEndian(v); return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    return "RIFF" + le32(36 + samples.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate)
        + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(samples.size()) + samples;
}

}  // namespace

class TestAudioPlayers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { AudioService::setAssetsFolder(QString()); }

    void playCompletes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a sound") << u"assets/audios/others/tone.wav"_s;
        QTest::newRow("a missing sound") << u"assets/audios/numbers/7777.wav"_s;
    }
    void playCompletes()
    {
        QFETCH(QString, path);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"audios/others"_s));
        QFile tone(dir.filePath(u"audios/others/tone.wav"_s));
        QVERIFY(tone.open(QIODevice::WriteOnly));
        tone.write(toneWav());
        tone.close();
        AudioService::setAssetsFolder(dir.path());
        AudioPlayersService service;
        // Each play settles by itself (started, failed or its start wait over): a second sound
        // stops the first.
        int settled = 0;
        const auto playTwice = [&]() -> QCoro::Task<void> {
            co_await service.play(path);
            ++settled;
            co_await service.play(path);
            ++settled;
        };
        QCoro::Task<void> playing = playTwice();
        QTRY_COMPARE_WITH_TIMEOUT(settled, 2, kelmtest::peerTimeout);
        service.dispose();
        QCoro::waitFor(service.play(path));  // nothing left to play with
    }
};

KELM_TEST(TestAudioPlayers)
#include "tst_audioPlayers.moc"
