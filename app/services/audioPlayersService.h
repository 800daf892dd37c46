#pragma once
// The sound service on Qt Multimedia: one media player and its audio output, made at the first
// sound (a grid of cards each owns a service, and most never speak).

#include "services/audioService.h"

#include <chrono>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

class AudioPlayersService : public AudioService {
public:
    AudioPlayersService();
    ~AudioPlayersService() override;

    QCoro::Task<void> play(QString path) override;
    void dispose() override;

    // How long `play` waits for the back end to say the sound started or failed; a machine
    // without an audio device may say neither.
    static constexpr std::chrono::milliseconds startWait{700};

private:
    bool m_disposed = false;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
};
