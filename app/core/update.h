#pragma once
// Installing a newer desktop version in place: the version's archive is downloaded over HTTPS
// from the update repository into the program's folder, by a client of its own (the API's
// headers and certificate pin stay with the API), checked against the size and SHA-256
// the back office published for it, and handed to the launcher. The local service is stopped
// only once the archive is good, and started again when the launcher cannot start. Screens
// show `progress` while the download runs.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkReply;

// What the back office published about a version's archive.
struct ArchiveCheck {
    std::optional<qint64> size;     // bytes
    std::optional<QString> sha256;  // 64 hex digits
    // One of them came as another JSON type: the archive cannot be checked.
    bool mistyped = false;
};

class Update : public QObject {
    Q_OBJECT
public:
    Update(QString version, ArchiveCheck check, QObject *parent = nullptr);

    // Dotted whole numbers only: the version names a file and goes to the installer.
    static bool isVersionText(const QString &text);

    QString appName() const;  // "app-" + the version
    QUrl url() const;         // the repository + "kelm/" + appName + ".zip"
    QString archivePath() const;

    // The received share in whole percent, 0 at the start; negative while the size is unknown.
    int progress() const { return m_progress; }
    static int progressOf(qint64 received, qint64 total);

    // True once the archive is saved as "update.zip" and matches what was published.
    QCoro::Task<bool> downloadUpdate();
    // Stops the local service and starts the launcher; when the launcher cannot start the
    // service is started again and the answer is false.
    QCoro::Task<bool> startBatch();
    // Writing into the program's folder needs no permission on a desktop.
    static QCoro::Task<bool> checkAndRequestStoragePermission();

Q_SIGNALS:
    void progressChanged(int progress);

private:
    void setProgress(int progress);
    std::optional<QString> refusal() const;
    QCoro::Task<std::optional<QString>> fetch(const QString &partPath);
    std::optional<QString> verify(const QString &partPath) const;

    QString m_version;
    ArchiveCheck m_check;
    int m_progress = 0;
};
