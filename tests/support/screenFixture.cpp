/*
 * Builds the JSON that fake peers answer with, and sets up the program around those peers for
 * screen tests. The constructor resets values that outlive a screen, starts the peers, installs
 * settings aimed at them and registers default answers. After that either start() runs the real
 * MainApp or openWindow() makes a bare navigator and DataProvider for single screens. m_ready
 * carries the outcome of these steps. closeWindow() undoes either kind of window, and the
 * destructor calls it before it puts the process-wide values back.
 */
#include "support/screenFixture.h"

#include "core/creatingRoutes.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "core/appSettings.h"
#include "core/config.h"
#include "core/connectivity.h"
#include "core/fonts.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "main.h"
#include "models/branch.h"
#include "models/memberSale.h"
#include "models/menu.h"
#include "models/secureStorage.h"
#include "my_app.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "support/loopbackConfig.h"
#include "widgets/splash/splashWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelmtest {

// The ids are derived from the type's name, so roles of different types never share one. A PIN is
// present but hasPin is false, so it is not asked for unless a test changes that.
QJsonObject memberJson(BranchMemberType type, const QString &branchId)
{
    const QString name = enumName(type);
    return {{u"id"_s, u"bm-"_s + name},      {u"branchId"_s, branchId},
            {u"memberId"_s, u"m-"_s + name}, {u"deviceId"_s, u"d-1"_s},
            {u"name"_s, name},               {u"memberType"_s, enumIndex(type)},
            {u"lang"_s, u"mn"_s},            {u"pin"_s, u"1234"_s},
            {u"hasPin"_s, false}};
}

QJsonArray membersJson(const QList<BranchMemberType> &types)
{
    QJsonArray members;
    for (BranchMemberType type : types) {
        members.append(memberJson(type));
    }
    return members;
}

QJsonObject withLoginKey(QJsonObject role)
{
    // The name and the password written backwards, the PIN and "1" when it is asked.
    const auto backwards = [](QString text) {
        std::reverse(text.begin(), text.end());
        return text;
    };
    // Member "m-7" with PIN "1234" and hasPin false gives "7-m|1|terces|1|1234|1|0" before Base64.
    // The role must already hold its final memberId, pin and hasPin, as later changes to them do
    // not reach the key.
    const QString key = backwards(role.value(u"memberId"_s).toString()) + u"|1|"_s + backwards(u"secret"_s)
        + u"|1|"_s + role.value(u"pin"_s).toString() + u"|1|"_s
        + (role.value(u"hasPin"_s).toBool() ? u"1"_s : u"0"_s);
    role.insert(u"key"_s, QString::fromLatin1(key.toUtf8().toBase64()));
    return role;
}

QJsonObject accountJson(const QString &id, bool hasMaster)
{
    return {{u"id"_s, id},
            {u"code"_s, u"C-"_s + id},
            {u"name"_s, u"Данзан"_s},
            {u"mail"_s, u""_s},
            {u"imageUrl"_s, u""_s},
            {u"gender"_s, 0},
            {u"phoneConfirmed"_s, true},
            {u"phone"_s, u"88112233"_s},
            {u"ebarimtCode"_s, u""_s},
            {u"hasMaster"_s, hasMaster},
            {u"role"_s, 1},
            {u"topic"_s, u""_s},
            {u"created"_s, u"2026-01-02T03:04:05"_s}};
}

QJsonObject branchJson(const QString &id, bool isPickup)
{
    // Starts from the model's own output, so the fields a new branch writes are all there, and
    // then overrides the ones tests depend on.
    QJsonObject branch = Branch::newBranch().toMap().toJsonValue().toObject();
    branch.insert(u"id"_s, id);
    branch.insert(u"masterId"_s, u"ms-1"_s);
    branch.insert(u"name"_s, u"Төв салбар"_s);
    branch.insert(u"isPickup"_s, isPickup);
    branch.insert(u"latitude"_s, u"47.9"_s);
    branch.insert(u"longitude"_s, u"106.9"_s);
    return branch;
}

namespace {

void loadShippedFiles()
{
    // A static local is initialised once per process, so fonts and translations load for the first
    // fixture and later ones reuse them.
    static const bool loaded = [] {
        loadFonts();
        Lang::install(initializeI18n());
        return true;
    }();
    Q_UNUSED(loaded);
}

// What a fresh process starts with, for the values that outlive a screen.
void resetProcessValues()
{
    // Runs both before a fixture's screens and after them, so a test neither inherits these values
    // nor leaves its own. A new process-wide value belongs here too.
    setCurrentLanguageCode(u"mn"_s);
    Utils::setAppMode(AppMode::user);
    Utils::setSelectedOrderType(OrderType::none);
    Utils::setOrderType(OrderType::none);
    Branch::setCurrent(Branch());
    Utils::setToken(QString());
    Utils::setArrivalTime({});
    Utils::forgetEbarimtCustomer();
    setCurrentTableNo(QString());
    setCurrentCustomerNo(std::nullopt);
    setSelectedGroupId(QString());
    setSelectedPageIndex(0);
}

}  // namespace

ScreenFixture::ScreenFixture(Start when, Prepare prepare) : m_prepare(prepare)
{
    loadShippedFiles();
    setCurrentLanguageCode(u"mn"_s);
    // A create left unanswered by an earlier test is not this one's.
    creatingRoutes::forgetUncertain();
    // Made ahead of the early return below, so it exists in both modes.
    fakeHub = std::make_unique<FakeHub>(office);
    if (prepare == Prepare::windowOnly) {
        // A window-only fixture is ready without peers, settings or keyring; the destructor skips
        // the matching clean-up.
        m_ready = true;
        return;
    }
    resetProcessValues();
    keyring = std::make_unique<TestKeyring>();
    // Stops at the first peer that fails, and the return leaves m_ready unset. The settings below
    // need the ports these calls open.
    if (!dir.isValid() || !office.start() || !localService.start() || !printer.start()) {
        qWarning("the screen fixture's peers did not start");
        return;
    }
    configure([](Config &) {});
    // The default answers are registered before start() at the end, since the program may send
    // requests as soon as it is built.
    office.on("POST", u"device"_s, FakeResponse::envelope());
    office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray()));
    // A device role with a login key signs in as its account when its screens open.
    office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"role-token"_s}}));
    office.on("GET", u"member"_s, FakeResponse::envelope(accountJson(u"m-role"_s)));
    // A kiosk's home reads its menu: an empty one, not an error dialog over the screens.
    office.on("GET", u"branch/menu"_s,
              FakeResponse::envelope(QJsonObject{{u"products"_s, QJsonArray()},
                                                 {u"groups"_s, QJsonArray()},
                                                 {u"categories"_s, QJsonArray()},
                                                 {u"packages"_s, QJsonArray()}}));
    // Both stores move into the fixture's temporary folder before any screen opens, which keeps
    // them off the user's own files.
    Preferences::instance().open(QDir(dir.path()).filePath(u"shared_preferences.json"_s));
    SecureStorage::setLocation(QDir(dir.path()).filePath(u".secure_cache"_s), u"KelmTestScreens"_s);
    // The monitor goes off first, so that the machine's real network state does not replace the
    // connection reported next.
    Connectivity::setSystemMonitorEnabled(false);
    Connectivity::instance().report(ConnectionKind::other);
    SplashWidget::setFinishPause(std::chrono::milliseconds(20));
    m_ready = true;
    // With any other value the test calls start() itself, after changing answers or settings.
    if (when == Start::now) {
        start();
    }
}

ScreenFixture::~ScreenFixture()
{
    // The screens go first, while the storage and settings they use are still in place.
    closeWindow();
    if (m_prepare == Prepare::windowOnly) {
        return;
    }
    SecureStorage::setLocation(QString(), QString());
    Preferences::instance().open();
    resetProcessValues();
    // The members, peers among them, are destroyed after this body, so the installed settings must
    // stop naming their ports now.
    Config::install(loopbackConfig());
}

void ScreenFixture::configure(const std::function<void(Config &)> &change)
{
    // Each call begins again from the peers' settings, so a change made by an earlier call is gone
    // unless it is repeated.
    Config config = peerConfig({.office = &office, .hub = fakeHub.get(), .localService = &localService,
                                .printer = &printer});
    config.internetCheckHost = u"localhost"_s;  // found without a network
    // Runs last, so a test can override anything set above, the internet check host included.
    change(config);
    Config::install(config);
}

bool ScreenFixture::openWindow(QSize size)
{
    window = std::make_unique<QWidget>();
    window->resize(size);
    utils::setRootWindow(window.get());
    // Made before the holders, as the application does, so that the window deletes the screens
    // before the holders they were handed.
    navigator = new Navigator(window.get());
    // Durations scaled to zero leave a test no transition to wait for.
    navigator->setDurationScale(0);
    Navigator::setRoot(navigator);
    provider = new DataProvider(window.get());
    DataProvider::setCurrent(provider);
    // Puts an empty page at the bottom of the stack for the tested screens to open over.
    navigator->replaceAll(new QWidget);
    // As the application does: a payment hub's own reload shows the loading overlay.
    PaymentHub::setLoadingOverlay(
        [](PaymentHub::Request request) { return showLoadingWithRequest(std::move(request)); });
    window->show();
    // An earlier failure skips the wait and keeps the result false.
    m_ready = m_ready && QTest::qWaitForWindowExposed(window.get());
    return m_ready;
}

void ScreenFixture::start(QSize size)
{
    window = std::make_unique<QWidget>();
    window->resize(size);
    utils::setRootWindow(window.get());
    navigator = new Navigator(window.get());
    navigator->setDurationScale(0);
    Navigator::setRoot(navigator);
    app = new MainApp(window.get());
    // MainApp brings its own provider, so none is made here as openWindow() does. Nor does this
    // wait for the window to be exposed.
    provider = app->dataProvider();
    window->show();
}

void ScreenFixture::closeWindow()
{
    // The global pointers are cleared before the window is deleted, so nothing can reach a
    // half-destroyed navigator or provider through them. With no window open the whole function
    // does nothing harmful, which lets the destructor call it at any time.
    PaymentHub::setLoadingOverlay({});
    Navigator::setRoot(nullptr);
    DataProvider::setCurrent(nullptr);
    utils::setRootWindow(nullptr);
    window.reset();
    // These three were made with the window as parent and are gone with it.
    navigator = nullptr;
    provider = nullptr;
    app = nullptr;
    // Objects released with deleteLater() are deleted now instead of during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Null when there is no root navigator, and also when a dialog or another page lies over the
// shell.
MyApp *ScreenFixture::shell() const
{
    return qobject_cast<MyApp *>(Navigator::root() ? Navigator::root()->top() : nullptr);
}

Shown ScreenFixture::showing() const
{
    if (MyApp *root = shell()) {
        return {root->showing(), {}};
    }
    QWidget *top = Navigator::root() ? Navigator::root()->top() : nullptr;
    if (!top) {
        return {std::nullopt, u"nothing"_s};
    }
    // A covering widget is named by its class, an alert also by what it says, as in MyAlertDialog
    // "Error".
    QString cover = QString::fromLatin1(top->metaObject()->className());
    if (auto *dialog = qobject_cast<MyAlertDialog *>(top)) {
        cover += u" \""_s + dialog->spokenName() + u'"';
    }
    return {std::nullopt, cover};
}

// QTest calls this to print a Shown in a failed comparison, and frees the returned text itself.
// With an empty navigator it reads "covered by nothing".
char *toString(const Shown &shown)
{
    if (shown.shell) {
        return QTest::toString(*shown.shell);
    }
    return QTest::toString(u"covered by "_s + shown.cover);
}

}  // namespace kelmtest
