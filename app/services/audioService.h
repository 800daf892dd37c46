#pragma once
// Short sounds shipped with the program under "assets/audios/": one player per owner, so the
// kitchen screen's chime and each card's announcement never stop one another. Sounds live in
// the "assets" folder beside the executable (they are too many to compile in).

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class AudioService {
public:
    using Factory = std::function<std::unique_ptr<AudioService>()>;

    virtual ~AudioService() = default;

    // A new player: an AudioPlayersService unless a factory has been set.
    static std::unique_ptr<AudioService> create();
    // Replaces what `create` makes (tests record what is played); empty goes back.
    static void setFactory(Factory factory);

    // Where "assets/..." paths are looked up: the "assets" folder beside the executable.
    static QString assetsFolder();
    static void setAssetsFolder(const QString &folder);

    // Stops this player's sound and starts `path` ("assets/audios/..."). Completes once the
    // sound plays, or when it cannot (missing file, no audio device); never fails.
    virtual QCoro::Task<void> play(QString path) = 0;
    // Releases the player; nothing is played afterwards.
    virtual void dispose() = 0;
};
