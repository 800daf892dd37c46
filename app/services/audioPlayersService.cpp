/*
 * Plays one asset at a time through a media player built on first use. Each play stops the
 * previous sound, resolves the path below the assets folder, and then waits until the back end
 * reports a start or an error, or until startWait runs out. After dispose, play returns at once.
 */
#include "services/audioPlayersService.h"

#include "core/oncePromise.h"

#include <QAudioOutput>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

AudioPlayersService::AudioPlayersService() = default;

// Defined here because the header only forward-declares the Qt classes, and unique_ptr needs the
// complete types to delete them.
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
        // "assets/audios/a.mp3" becomes "audios/a.mp3"; 7 is the length of "assets/".
        path.remove(prefix, 7);
    }
    const QString file = QDir(assetsFolder()).filePath(path);
    if (!QFileInfo(file).isFile()) {
        qWarning().noquote() << u"AudioPlayers asset error: no file "_s + file;
        co_return;
    }
    // Settles on the first of: playing, an error, or the wait running out. The connections and
    // the timer end with `waiting`, when this play ends.
    const OncePromise<bool> settled;
    QObject waiting;
    QObject::connect(m_player.get(), &QMediaPlayer::playbackStateChanged, &waiting,
                     [settled](QMediaPlayer::PlaybackState state) {
                         if (state == QMediaPlayer::PlayingState) {
                             settled.fulfil(true);
                         }
                     });
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, &waiting,
                     [settled](QMediaPlayer::Error, const QString &error) {
                         qWarning().noquote() << u"AudioPlayers asset error: "_s + error;
                         settled.fulfil(false);
                     });
    QTimer::singleShot(startWait, &waiting, [settled] { settled.fulfil(false); });
    // The connections come first, since an error may be reported while the source is being set. If
    // dispose deletes the player during the wait, the timer still ends it.
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play();
    co_await settled;
}

void AudioPlayersService::dispose()
{
    m_disposed = true;
    if (m_player) {
        m_player->stop();
    }
    // The player goes before the output it plays into.
    m_player.reset();
    m_output.reset();
}
