/*
 * Lets the user walk through a drive's folders and pick a picture, whose bytes become the page's
 * answer. m_path runs from the root to the shown folder and feeds both the breadcrumb and the
 * default folder of listFiles. Each move changes the path first, redraws the breadcrumb and then
 * asks for a listing, which fills m_all and the model behind the grid. Searching narrows the model
 * from m_all without a new request. A tapped picture opens FullImageScreen, and the bytes it
 * returns pass through openFullImage to the caller of open.
 */
#include "widgets/products/googleDriveGallery.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/lists/driveFilesModel.h"
#include "components/primaryFill.h"
#include "components/screenState.h"
#include "components/textfields/searchInputField.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/myHttpOverrides.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "models/appVersion.h"
#include "models/secureStorage.h"
#include "services/driveAuth.h"
#include "widgets/products/driveGrid.h"
#include "widgets/products/fullImageScreen.h"
#include "widgets/products/googleAuthClient.h"

#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The drive's refresh token lives in the encrypted store.
DriveAuth::TokenStore secureTokenStore()
{
    // The three functions are matched to the store's members by position: read, write, remove.
    return {
        [](QString key) { return SecureStorage::getItem(std::move(key)); },
        [](QString key, QString value) { return SecureStorage::setItem(std::move(key), std::move(value)); },
        [](QString key) { return SecureStorage::removeItem(std::move(key)); },
    };
}

// Links of the breadcrumb: blue, lighter on the dark theme.
QColor linkBlue()
{
    return Theme::colors().isDark ? QColor(0x90, 0xCA, 0xF9) : QColor(0x15, 0x65, 0xC0);
}
const QColor folderAmber(0xFF, 0xB3, 0x00);

// Builds the listing request for one folder. Only the values are encoded, since the keys are plain
// letters: the order becomes orderBy=folder%2Cname. The query holds spaces, quotes and an equals
// sign, which would break the address if left as they are.
QUrl filesListUrl(const QString &folderId)
{
    const QList<std::pair<QString, QString>> parameters{
        {u"q"_s, GoogleDriveGallery::folderQuery(folderId)},
        {u"orderBy"_s, u"folder,name"_s},
        {u"spaces"_s, u"drive"_s},
        {u"fields"_s, u"files(id, name, mimeType, thumbnailLink, parents)"_s},
    };
    QStringList query;
    for (const auto &[key, value] : parameters) {
        query.append(key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    // Strict parsing keeps the encoding made above as it stands, with no repairs by QUrl.
    return QUrl(Config::current().driveApiBase + u"drive/v3/files?"_s + query.join(u'&'), QUrl::StrictMode);
}

QWidget *crumbIcon(QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setPixmap(Icons::pixmap(Icons::folder, 18, folderAmber, parent->devicePixelRatioF()));
    icon->setFixedSize(22, 22);
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

}  // namespace

const QString GoogleDriveGallery::rootLabel = u"Kelm Drive"_s;

// Backslashes are doubled before quotes are escaped; the other way round, the backslash added for
// a quote would be doubled too and the quote would end the string early. The id a'b gives 'a\'b'
// in parents and trashed = false.
QString GoogleDriveGallery::folderQuery(const QString &folderId)
{
    QString escaped = folderId;
    escaped.replace(u"\\"_s, u"\\\\"_s).replace(u"'"_s, u"\\'"_s);
    return u"'"_s + escaped + u"' in parents and trashed = false"_s;
}

QString GoogleDriveGallery::rootFolderId()
{
    const std::optional<QString> published = AppVersion::driveFolderId();
    // An empty published id counts as none, so the configured folder is used for it as well.
    return published && !published->isEmpty() ? *published : Config::current().driveRootFolderId;
}

// The path starts with the root as its one entry and is never empty afterwards: going back stops
// at the root and signing out restores it. The other methods rely on this when they read
// m_path.last().
GoogleDriveGallery::GoogleDriveGallery(QString rootFolderId, QWidget *parent)
    : QWidget(parent), m_rootId(std::move(rootFolderId)), m_path{{m_rootId, rootLabel}},
      m_auth(new DriveAuth(secureTokenStore(), this)), m_client(MyHttpOverrides::createHttpClient(this)),
      m_model(new DriveFilesModel(this))
{
    setObjectName(u"googleDriveGallery"_s);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new PageAppBar({.title = u"Google Drive"_s});
    page->addWidget(m_bar);
    m_views = new QStackedWidget(this);
    m_views->addWidget(buildSignInView());
    m_state = new ScreenState(buildContent(), [this] { detached(listFiles(), this); });
    m_views->addWidget(m_state);
    page->addWidget(m_views, 1);

    // Connected before the silent sign-in starts, so that its account change is not missed.
    // Without a root folder there is nothing to list and no silent sign-in is tried.
    connect(m_auth, &DriveAuth::accountChanged, this, &GoogleDriveGallery::onAccountChanged);
    showPath();
    showPhase();
    if (!m_rootId.isEmpty()) {
        detached(m_auth->signInSilently(), this);
    }
}

QWidget *GoogleDriveGallery::buildSignInView()
{
    auto *view = new QWidget(this);
    auto *column = new QVBoxLayout(view);
    column->addStretch(1);
    m_signInNote = new MyText(Lang::get(u"drive_no_folder"_s),
                              {.fontSize = 14, .textAlign = Qt::AlignHCenter});
    // The note appears only when no root folder is known. In that case showPhase stays on this
    // view even after a sign-in.
    m_signInNote->setVisible(m_rootId.isEmpty());
    column->addWidget(m_signInNote, 0, Qt::AlignHCenter);
    const PrimaryFill primary = primaryFill();
    auto *button = new Button([this] { detached(signIn(), this); },
                              {.title = Lang::get(u"drive_sign_in"_s),
                               .backgroundColor = primary.fill,
                               .fontColor = primary.ink,
                               .leadingIcon = Icons::login,
                               .leadingIconColor = primary.ink});
    button->setObjectName(u"drive-sign-in"_s);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

// Builds the signed-in view: the breadcrumb's scroll area, the search field, and a stack with the
// grid at index 0 and the empty message after it. showPhase relies on that order, and showPath
// needs the scroll area to exist already.
QWidget *GoogleDriveGallery::buildContent()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);

    m_crumbArea = new QScrollArea(content);
    m_crumbArea->setFrameShape(QFrame::NoFrame);
    m_crumbArea->setWidgetResizable(true);
    m_crumbArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both scroll bars are hidden, but the horizontal one still carries the position that showPath
    // animates.
    m_crumbArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_crumbArea->setFixedHeight(48);
    column->addWidget(m_crumbArea);

    m_search = new SearchInputField({.hint = u"Хайлт хийх"_s,
                                     .onChanged = [this](const QString &text) { filterFiles(text); },
                                     .padding = QMargins(8, 0, 8, 0)});
    column->addWidget(m_search);

    m_body = new QStackedWidget(content);
    auto *scroll = new QScrollArea(m_body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid = new DriveGrid(m_model);
    scroll->setWidget(m_grid);
    connect(m_grid, &DriveGrid::tapped, this, &GoogleDriveGallery::openFile);
    m_body->addWidget(scroll);
    m_empty = new MyText(Lang::get(u"drive_empty"_s), {.fontSize = 16, .textAlign = Qt::AlignCenter});
    m_body->addWidget(m_empty);
    column->addWidget(m_body, 1);
    return content;
}

// Makes the bar's buttons anew for the current account state: refresh and sign-out when signed in,
// otherwise a single sign-in button.
void GoogleDriveGallery::showActions()
{
    QList<QWidget *> actions;
    if (m_auth->isSignedIn()) {
        auto *refresh = new MyIconButton({.icon = Icons::refresh, .name = Lang::get(u"refresh"_s),
                                          .onTap = [this] { detached(listFiles(), this); }});
        refresh->setObjectName(u"drive-refresh"_s);
        auto *logout = new MyIconButton({.icon = Icons::logout, .name = Lang::get(u"logout"_s),
                                         .onTap = [this] { detached(signOut(), this); }});
        logout->setObjectName(u"drive-sign-out"_s);
        actions = {refresh, logout};
    } else {
        auto *login = new MyIconButton({.icon = Icons::login, .name = Lang::get(u"login"_s),
                                        .onTap = [this] { detached(signIn(), this); }});
        login->setObjectName(u"drive-login"_s);
        actions = {login};
    }
    m_bar->setActions(actions);
}

// Brings the whole page in line with the current state and can be called at any time. The sign-in
// view comes first, then loading, then the grid or the empty message. Code that changes the
// account state, m_loading or the model has to call it afterwards.
void GoogleDriveGallery::showPhase()
{
    showActions();
    if (!m_auth->isSignedIn() || m_rootId.isEmpty()) {
        m_views->setCurrentIndex(0);
        return;
    }
    m_views->setCurrentIndex(1);
    // A count, not a flag, because listings can overlap: if a folder is opened while another
    // listing runs, the count is 2 and loading shows until both have answered.
    if (m_loading > 0) {
        m_state->showLoading();
        return;
    }
    m_body->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget *>(m_body->widget(0)) : m_empty);
    m_state->showContent();
}

// Rebuilds the whole breadcrumb from m_path instead of patching it, so it must run after every
// change of the path.
void GoogleDriveGallery::showPath()
{
    auto *strip = new QWidget;
    m_crumbs = new QHBoxLayout(strip);
    m_crumbs->setContentsMargins(8, 0, 8, 0);
    m_crumbs->setSpacing(4);
    // These point into the strip about to be replaced, so they are emptied before it is deleted.
    m_links.clear();
    m_back = nullptr;
    if (m_path.size() > 1) {
        auto *back = new MyIconButton({.icon = Icons::arrowBack, .name = Lang::get(u"drive_back"_s),
                                       .padding = QMargins(10, 10, 10, 10),
                                       .onTap = [this] { goBackFolder(); }});
        back->setToolTip(Lang::get(u"drive_back"_s));
        back->setObjectName(u"drive-back"_s);
        m_crumbs->addWidget(back);
        m_back = back;
    }
    // For a path of root, A and B, the root and A become links numbered 0 and 1, each followed by
    // a chevron, and B is plain bold text because it is the folder on show.
    for (int index = 0; index < m_path.size(); ++index) {
        m_crumbs->addWidget(crumbIcon(strip));
        const bool last = index == m_path.size() - 1;
        if (last) {
            m_crumbs->addWidget(new MyText(m_path.at(index).name,
                                           {.fontWeight = QFont::Bold, .fontSize = 14, .maxLines = 1}));
            break;
        }
        // The index is captured by value; it is the position in m_path that goBackFolderToIndex
        // cuts back to.
        auto *link = new Button([this, index] { goBackFolderToIndex(index); },
                                {.title = m_path.at(index).name, .fontColor = linkBlue(), .fontSize = 14,
                                 .titlePadding = QMargins(4, 8, 4, 8), .hideShape = true});
        link->setObjectName(u"drive-crumb-%1"_s.arg(index));
        m_crumbs->addWidget(link);
        m_links.append(link);
        auto *chevron = new QLabel(strip);
        chevron->setPixmap(Icons::pixmap(Icons::chevronRight, 18, Theme::colors().outline, devicePixelRatioF()));
        m_crumbs->addWidget(chevron);
    }
    m_crumbs->addStretch(1);
    // takeWidget hands the old strip over to the caller, so it has to be deleted here.
    delete m_crumbArea->takeWidget();
    m_crumbArea->setWidget(strip);
    // The strip ends at the shown folder.
    QTimer::singleShot(0, m_crumbArea, [area = m_crumbArea] {
        // Put off by a zero timer so that the new strip can be laid out first; until then the
        // scroll bar's maximum does not fit it. No start value is set, so the movement begins at
        // the present position. The scroll area is the timer's context, which cancels the call if
        // the area goes first.
        auto *scroll = new QPropertyAnimation(area->horizontalScrollBar(), "value", area);
        scroll->setDuration(300);
        scroll->setEasingCurve(QEasingCurve::OutCubic);
        scroll->setEndValue(area->horizontalScrollBar()->maximum());
        scroll->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// Changes only what is shown. m_all keeps the full listing, so a shorter search word can bring
// files back.
void GoogleDriveGallery::showFiles(const QList<DriveFile> &files)
{
    m_model->assign(DriveFilesModel::keyed(files));
    showPhase();
}

// Matches the word anywhere in the name, whatever the case: "CA" finds "cats.png" and "Vacation".
// It starts from m_all each time, not from the last result. A file without a name matches only the
// empty search, which shows everything.
void GoogleDriveGallery::filterFiles(const QString &text)
{
    const QString word = text.toLower();
    if (word.isEmpty()) {
        showFiles(m_all);
        return;
    }
    QList<DriveFile> shown;
    for (const DriveFile &file : std::as_const(m_all)) {
        if (file.name.value_or(QString()).toLower().contains(word)) {
            shown.append(file);
        }
    }
    showFiles(shown);
}

void GoogleDriveGallery::clearSearch()
{
    // The field's signals are held back so that clearing it starts no filtering while m_all still
    // holds the folder being left.
    const QSignalBlocker quiet(m_search->field());
    m_search->field()->clear();
}

// A folder is entered and a picture is opened; a file that is neither is ignored.
void GoogleDriveGallery::openFile(const DriveFile &file)
{
    if (file.isFolder()) {
        openFolder(file);
    } else if (file.isImage()) {
        detached(openFullImage(file), this);
    }
}

void GoogleDriveGallery::openFolder(const DriveFile &file)
{
    // The path has to grow before the listing's answer arrives, because listFiles keeps an answer
    // only if its folder is the last one in the path.
    m_path.append({file.id, file.name.value_or(Lang::get(u"drive_folder"_s))});
    clearSearch();
    showPath();
    detached(listFiles(file.id), this);
}

void GoogleDriveGallery::goBackFolder()
{
    if (m_path.size() <= 1) {
        return;
    }
    m_path.removeLast();
    clearSearch();
    showPath();
    // With no folder given, listFiles takes the path's new last entry.
    detached(listFiles(), this);
}

void GoogleDriveGallery::goBackFolderToIndex(int index)
{
    // The last entry is refused because it is already on show. With four entries, index 3 is
    // turned away, while index 1 cuts the path to two: the root and the folder below it.
    if (index < 0 || index >= m_path.size() - 1) {
        return;
    }
    m_path.resize(index + 1);
    clearSearch();
    showPath();
    detached(listFiles(), this);
}

void GoogleDriveGallery::onAccountChanged(bool signedIn)
{
    // Switches the view for both outcomes; only a sign-in goes on to list the root.
    showPhase();
    if (signedIn) {
        detached(listFiles(m_rootId), this);
    }
}

// Lists one folder, by default the shown one, into m_all and the model. Calls may overlap, so each
// answer is judged on its own when it arrives. Without an account or a root folder it returns
// before counting itself as loading.
QCoro::Task<void> GoogleDriveGallery::listFiles(std::optional<QString> folderId)
{
    if (!m_auth->isSignedIn() || m_rootId.isEmpty()) {
        co_return;
    }
    const QPointer<GoogleDriveGallery> self(this);
    // Fixed before the wait, since the user may move to another folder meanwhile; the check after
    // the answer compares against this value.
    const QString folder = folderId.value_or(m_path.last().id);
    ++m_loading;
    showPhase();
    const GoogleAuthClient client(m_auth->authHeaders(), m_client);
    const DriveAnswer answer = co_await driveAnswer(client.send(QNetworkRequest(filesListUrl(folder))));
    if (!self) {
        co_return;
    }
    // Pairs with the increment above and comes before any look at the answer, so a failed or
    // dropped listing also ends its share of the loading state.
    --m_loading;
    // A listing of a folder no longer shown, or from before a sign-out, is dropped.
    if (folder == m_path.last().id && m_auth->isSignedIn()) {
        // A failure is only logged, and m_all and the model keep what they held.
        if (!answer.error.isEmpty() || answer.status != 200) {
            qInfo("Error listing files: %s", qPrintable(answer.error.isEmpty() ? u"status %1"_s.arg(answer.status)
                                                                              : answer.error));
        } else if (Parsed<QList<DriveFile>> files = readDriveFiles(answer.body); !files) {
            qInfo("Error listing files: %s", qPrintable(files.error().message()));
        } else {
            m_all = std::move(files).value();
            m_model->assign(DriveFilesModel::keyed(m_all));
        }
    }
    showPhase();
}

QCoro::Task<void> GoogleDriveGallery::signIn()
{
    try {
        // Nothing is updated here on success: the new state arrives through accountChanged. No
        // guarded pointer is needed, as no member is touched after the wait. The catch keeps a
        // failed sign-in from leaving this coroutine as an exception.
        co_await m_auth->signIn();
    } catch (const std::exception &error) {
        qInfo("Sign-in error: %s", error.what());
    }
}

QCoro::Task<void> GoogleDriveGallery::signOut()
{
    const QPointer<GoogleDriveGallery> self(this);
    co_await m_auth->signOut();
    if (!self) {
        co_return;
    }
    // The files go first so that showPhase at the end sees an empty model. The path returns to the
    // root because the next sign-in lists the root, and listFiles would drop that answer if the
    // path ended elsewhere.
    m_all.clear();
    m_model->reset({});
    m_path = {{m_rootId, rootLabel}};
    showPath();
    showPhase();
}

QCoro::Task<void> GoogleDriveGallery::openFullImage(DriveFile file)
{
    const QPointer<GoogleDriveGallery> self(this);
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    const QString preview = Config::current().driveWebBase + u"uc?id="_s
        + QString::fromLatin1(QUrl::toPercentEncoding(file.id));
    // The preview address carries no account data; the account is handed over separately for the
    // download of the chosen file.
    auto *screen = new FullImageScreen(preview, file.name.value_or(Lang::get(u"image"_s)), file.id, m_auth, file.isSvg());
    const QVariant answer = co_await navigator->push(screen);
    // Bytes mean a picture was confirmed, so the gallery closes too and passes them on. With any
    // other answer it stays open at the same folder.
    if (self && answer.metaType() == QMetaType::fromType<QByteArray>()) {
        navigator->close(this, answer);
    }
}

// Opens the gallery as a page and waits for the choice. The result is empty when there is no root
// navigator or when the page closes without bytes.
QCoro::Task<std::optional<QByteArray>> GoogleDriveGallery::open(QString rootFolderId)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    const QVariant answer = co_await navigator->push(new GoogleDriveGallery(rootFolderId));
    // Compares the exact type instead of asking whether it converts, because a QString would also
    // convert to a QByteArray and pass for a picture.
    if (answer.metaType() != QMetaType::fromType<QByteArray>()) {
        co_return std::nullopt;
    }
    co_return answer.toByteArray();
}
