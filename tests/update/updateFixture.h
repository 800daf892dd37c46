#pragma once
// What the self-update's tests share: a window with the root navigator, a fake back office
// that is both the API and the update repository, the launcher aimed at a recording script in
// a private folder, and a copy of the fake local service standing in for the service program.

#include "core/config.h"
#include "core/updateLauncher.h"
#include "kit/kitTestSupport.h"
#include "support/fakeBackOffice.h"

#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A table column of the tests.
Q_DECLARE_METATYPE(kelmtest::FakeResponse)

namespace updatetest {

// The version the tests offer, and where the office serves its archive.
inline const QString offeredVersion = QStringLiteral("1.4.9");
inline const QString archiveRoute = QStringLiteral("repo/kelm/app-1.4.9.zip");

// The version list's desktop entry.
QJsonObject desktopEntry(const QString &version, bool force = false);
// That entry with the size and SHA-256 of its archive.
QJsonObject checkedEntry(const QString &version, const QByteArray &archive, bool force = false);
// The entry that switches the API's certificate pinning on.
QJsonObject pinningEntry();
// The list as the back office answers it.
kelmtest::FakeResponse versionList(const QList<QJsonObject> &entries);
// Bytes standing in for a version's archive.
QByteArray demoArchive();
QString sha256Hex(const QByteArray &bytes);
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

class UpdateFixture {
public:
    UpdateFixture();
    ~UpdateFixture();

    bool ready() const { return m_ready; }

    // The launcher's forms: the scripts run by `program` (the recording script unless given),
    // or the notice.
    void useScripts(const QString &program = QString());
    void useNotice();
    // The update repository; the office's "repo/" folder unless given.
    void setRepository(const QString &repository);
    QString repository() const;
    // The API pinned to the office's certificate on 127.0.0.1 (the pinning entry switches it
    // on), the repository on the same office named "localhost", a host the pin is not about.
    void pinApiApartFromRepository();

    // The arguments the recording script was started with; none while it has not run.
    std::optional<QStringList> launchedWith() const;
    QString installFolder() const;
    QString tempFolder() const;

    // Starts the stand-in of the service program; its process id, 0 when it did not start.
    qint64 startService();
    bool serviceAnswers() const;

    QTemporaryDir dir;
    kelmtest::FakeBackOffice office;
    std::unique_ptr<kittest::Window> window;

private:
    QString recorder() const;
    QString launchedFile() const;

    Config m_config;
    quint16 m_servicePort = 0;
    bool m_ready = false;
};

bool processRuns(qint64 pid);

}  // namespace updatetest
