/*
 * Swaps the factory of AudioService for one whose players note each path in a shared list instead
 * of playing it.
 */
#include "support/recordingAudio.h"

#include "services/audioService.h"

namespace kelmtest {

namespace {

class RecordingAudio : public AudioService {
public:
    explicit RecordingAudio(QStringList *played) : m_played(played) {}
    QCoro::Task<void> play(QString path) override
    {
        m_played->append(path);
        // Makes play a coroutine, although it has nothing to wait for.
        co_return;
    }
    void dispose() override {}

private:
    QStringList *m_played;
};

}  // namespace

RecordingAudioFactory::RecordingAudioFactory(QStringList *played)
{
    // The list is borrowed: it must outlive every player made here.
    AudioService::setFactory([played] { return std::make_unique<RecordingAudio>(played); });
}

RecordingAudioFactory::~RecordingAudioFactory()
{
    AudioService::setFactory({});
}

}  // namespace kelmtest
