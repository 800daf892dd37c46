#pragma once
// The product pictures' cloud drive page: signs in to the drive (read-only), shows the folders
// and pictures under one root folder as a 4-column masonry with a breadcrumb path and a name
// search, opens a picture full-screen, and completes with the chosen picture's bytes.

#include "models/driveFile.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class DriveAuth;
class DriveFilesModel;
class DriveGrid;
class HttpClient;
class MyText;
class PageAppBar;
class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class ScreenState;
class SearchInputField;

class GoogleDriveGallery : public QWidget {
    Q_OBJECT
public:
    struct PathEntry {
        QString id;
        QString name;
        bool operator==(const PathEntry &) const = default;
    };

    static const QString rootLabel;  // "Kelm Drive"

    // An empty root (no folder published or set) shows the sign-in view with a note and lists
    // nothing.
    explicit GoogleDriveGallery(QString rootFolderId, QWidget *parent = nullptr);

    // Pushes the page on the root navigator: the chosen picture's bytes, or none when left.
    static QCoro::Task<std::optional<QByteArray>> open(QString rootFolderId);
    // The folder the drive gallery opens: the version list's, else the settings'.
    static QString rootFolderId();

    const QList<PathEntry> &path() const { return m_path; }
    DriveFilesModel *files() const { return m_model; }
    DriveGrid *grid() const { return m_grid; }
    DriveAuth *auth() const { return m_auth; }
    SearchInputField *search() const { return m_search; }
    ScreenState *state() const { return m_state; }
    // The breadcrumb's tappable entries (all but the last) and the back arrow (null at the root).
    QList<QWidget *> breadcrumbLinks() const { return m_links; }
    QWidget *backArrow() const { return m_back; }
    MyText *emptyNote() const { return m_empty; }

    // The drive query of a folder's files: "'<id>' in parents and trashed = false", with "\"
    // and "'" in the id escaped.
    static QString folderQuery(const QString &folderId);

private:
    QWidget *buildSignInView();
    QWidget *buildContent();
    void showPhase();
    void showPath();
    void showActions();
    void filterFiles(const QString &text);
    void showFiles(const QList<DriveFile> &files);
    void clearSearch();
    void openFile(const DriveFile &file);
    void openFolder(const DriveFile &file);
    void goBackFolder();
    void goBackFolderToIndex(int index);
    void onAccountChanged(bool signedIn);
    QCoro::Task<void> listFiles(std::optional<QString> folderId = std::nullopt);
    QCoro::Task<void> signIn();
    QCoro::Task<void> signOut();
    QCoro::Task<void> openFullImage(DriveFile file);

    QString m_rootId;
    QList<PathEntry> m_path;
    QList<DriveFile> m_all;
    int m_loading = 0;
    DriveAuth *m_auth;
    HttpClient *m_client;
    DriveFilesModel *m_model;
    PageAppBar *m_bar = nullptr;
    QStackedWidget *m_views = nullptr;
    MyText *m_signInNote = nullptr;
    ScreenState *m_state = nullptr;
    QScrollArea *m_crumbArea = nullptr;
    QHBoxLayout *m_crumbs = nullptr;
    QList<QWidget *> m_links;
    QWidget *m_back = nullptr;
    SearchInputField *m_search = nullptr;
    QStackedWidget *m_body = nullptr;
    DriveGrid *m_grid = nullptr;
    MyText *m_empty = nullptr;
};
