#include "services/audioPlayersService.h"

#include <QAudioOutput>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <qcorosignal.h>

using namespace Qt::StringLiterals;

AudioPlayersService::AudioPlayersService() = default;

AudioPlayersService::~AudioPlayersService() = default;

QCoro::Task<void> AudioPlayersService::play(QString path)
{
    if (m_disposed) {
        co_return;
    }
    if (!m_player) {
        m_player = std::make_unique<QMediaPlayer>();
        m_output = std::make_unique<QAudioOutput>();
        m_player->setAudioOutput(m_output.get());
    }
    m_player->stop();
    // The player looks below the assets folder itself.
    const qsizetype prefix = path.indexOf(u"assets/"_s);
    if (prefix >= 0) {
        path.remove(prefix, 7);
    }
    const QString file = QDir(assetsFolder()).filePath(path);
    if (!QFileInfo(file).isFile()) {
        qWarning().noquote() << u"AudioPlayers asset error: no file "_s + file;
        co_return;
    }
    // Settles on the first of: playing, an error, or the wait running out.
    QTimer settled;
    settled.setSingleShot(true);
    QObject::connect(m_player.get(), &QMediaPlayer::playbackStateChanged, &settled,
                     [&settled](QMediaPlayer::PlaybackState state) {
                         if (state == QMediaPlayer::PlayingState) {
                             settled.start(0);
                         }
                     });
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, &settled,
                     [&settled](QMediaPlayer::Error, const QString &error) {
                         qWarning().noquote() << u"AudioPlayers asset error: "_s + error;
                         settled.start(0);
                     });
    settled.start(startWait);
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play();
    co_await qCoro(&settled, &QTimer::timeout);
}

void AudioPlayersService::dispose()
{
    m_disposed = true;
    if (m_player) {
        m_player->stop();
    }
    m_player.reset();
    m_output.reset();
}
