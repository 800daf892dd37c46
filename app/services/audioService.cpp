/*
 * Decides which kind of player owners receive and where sounds are looked up, from two
 * process-wide settings that can be replaced at run time.
 */
#include "services/audioService.h"

#include "services/audioPlayersService.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// A local static is built at first use, so static initialisation order in other files does not
// matter.
AudioService::Factory &audioFactory()
{
    static AudioService::Factory factory;
    return factory;
}

QString &audioAssetsFolder()
{
    static QString folder;
    return folder;
}

}  // namespace

std::unique_ptr<AudioService> AudioService::create()
{
    if (audioFactory()) {
        return audioFactory()();
    }
    return std::make_unique<AudioPlayersService>();
}

void AudioService::setFactory(Factory factory)
{
    audioFactory() = std::move(factory);
}

QString AudioService::assetsFolder()
{
    // Setting an empty folder brings back the default.
    if (!audioAssetsFolder().isEmpty()) {
        return audioAssetsFolder();
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
}

void AudioService::setAssetsFolder(const QString &folder)
{
    audioAssetsFolder() = folder;
}
