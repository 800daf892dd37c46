#pragma once
// Sounds are a device, not a peer: tests hear them as a list of paths. Installed as what
// AudioService::create makes for as long as it lives.

#include <QStringList>

namespace kelmtest {

class RecordingAudioFactory {
public:
    // Every player made meanwhile appends the paths it is asked to play to `played`.
    explicit RecordingAudioFactory(QStringList *played);
    ~RecordingAudioFactory();
    Q_DISABLE_COPY_MOVE(RecordingAudioFactory)
};

}  // namespace kelmtest
