/*
 * Starts the program and wires its long-lived objects together. `appMain` prepares what the pages
 * depend on (settings, preferences file, fonts, translations, root window and navigator) and then
 * creates MainApp, which the window owns. MainApp builds the state holders and publishes them
 * through static pointers, applies the stored language and theme, shows the first page and
 * registers the device afterwards. Its destructor withdraws those pointers and hooks again.
 * `appCommand` is a separate path that handles a command-line request without a window.
 */
#include "main.h"

#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/updateOffer.h"
#include "core/appSettings.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/fonts.h"
#include "core/metrics.h"
#include "core/myHttpOverrides.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "core/returnCode.h"
#include "core/theme.h"
#include "core/utils.h"
#include "inventory/inventoryProvider.h"
#include "inventory/models/creatingRoutes.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "localize/qtTexts.h"
#include "models/creating/creatingTables.h"
#include "models/device.h"
#include "models/member.h"
#include "models/secureStorage.h"
#include "my_app.h"
#include "providers/chefHub.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/memberHooks.h"
#include "providers/paymentHub.h"
#include "providers/loading.h"
#include "providers/memberRelogin.h"
#include "providers/splashProvider.h"
#include "providers/themeChanger.h"

#include <QDebug>
#include <QFuture>
#include <QPointer>
#include <QSslSocket>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Errors found while loading are only logged; whatever configuration `load` returned is installed
// all the same, so start-up goes on.
void loadSettings()
{
    QStringList errors;
    Config::install(Config::load(Config::defaultPath(), &errors));
    for (const QString &error : errors) {
        qWarning().noquote() << error;
    }
}

// After the store lost its key the member has been signed out: say so once.
QCoro::Task<QString> tellAboutStoreReset()
{
    return showInfoDialog(u"Аппликейшны нууцлалын түлхүүр шинэчлэгдсэн тул дахин нэвтэрнэ үү."_s);
}

// Runs detached from MainApp, so the hub comes as a QPointer and may already be gone when the body
// starts. After `setDevice` the work goes on with a local Device and does not touch the hub again.
// An exception from any of the awaited steps, the update check included, ends in the same dialog.
QCoro::Task<void> describeAndRegister(QPointer<DeviceHub> hub)
{
    // C++ does not allow co_await inside a catch block, so the handler only sets this flag and the
    // dialog is awaited after it.
    bool failed = false;
    try {
        if (!hub) {
            co_return;
        }
        Device device = co_await hub->setDevice();
        device.version = appVersionText();
        // The back office's answer changes nothing here.
        co_await device.register_();
        co_await checkForUpdateAndOffer();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Device registration error:" << error.what();
        failed = true;
    }
    if (failed) {
        // A named argument: GCC 12 destroys a temporary aggregate in a co_await twice.
        InfoDialogOptions options;
        options.title = u"Төхөөрөмжийн мэдээлэл авахад алдаа гарлаа"_s;
        co_await showInfoDialog(u"Та хөгжүүлэгчтэй холбогдоно уу."_s, options);
    }
}

}  // namespace

void onChangeLanguage()
{
    setCurrentLanguageCode(
        Preferences::instance().getString(preferenceKeys::language).value_or(u"mn"_s));
}

// The order matters. The holders come first because the later steps use them: `readPreferences`
// needs the theme changer and `followAppMode` the device hub. Language and theme are applied
// before MyApp is built, so the first page already appears in the stored choice instead of
// switching in front of the user.
MainApp::MainApp(QWidget *window) : QObject(window)
{
    registerHolders();
    installMemberHooks();
    installCreatingRoutes();
    installInventoryCreatingRoutes();
    // An expired token signs in again as whoever is signed in, a device role with its key.
    setReloginHook(reloginMember);
    setLanguageChangeCallback(onChangeLanguage);
    readPreferences();
    followAppMode();
    connect(SecureStorage::instance(), &SecureStorage::cacheReset, this,
            [this] { detached(tellAboutStoreReset(), this); });
    connect(Member::storeEvents(), &MemberStoreEvents::failed, this,
            [this](const QString &message) { detached(showInfoDialog(message), this); });
    // With no business left an owner's pages make no sense: start over.
    connect(m_dataProvider, &DataProvider::lastMasterDeleted, this,
            [this] { detached(Utils::routeHome(), this); });
    Navigator::root()->replaceAll(new MyApp(m_deviceHub, m_dataProvider, m_splashProvider));
    // After the first frame: the window is up before the network is asked anything.
    QTimer::singleShot(0, this, &MainApp::registerDevice);
}

// The holders are children of this object, and ~QObject deletes them only after this body has run.
// The static pointers and hooks are therefore emptied here first, so that nothing reaches a
// half-destroyed or deleted holder through them.
MainApp::~MainApp()
{
    setReloginHook({});
    setLanguageChangeCallback({});
    DataProvider::setCurrent(nullptr);
    PaymentHub::setCurrent(nullptr);
    PaymentHub::setLoadingOverlay({});
    DeviceHub::setCurrent(nullptr);
    ChefHub::setCurrent(nullptr);
    SplashProvider::setCurrent(nullptr);
    InventoryProvider::setCurrent(nullptr);
    ThemeChanger::setCurrent(nullptr);
    LoadingDialog::setHolder(nullptr);
    Theme::instance().follow(nullptr);
}

// Each holder is made with this object as its parent and then published through a static setter. A
// holder added here needs a matching reset in the destructor.
void MainApp::registerHolders()
{
    m_dataProvider = new DataProvider(this);
    DataProvider::setCurrent(m_dataProvider);
    m_paymentHub = new PaymentHub(this);
    PaymentHub::setCurrent(m_paymentHub);
    PaymentHub::setLoadingOverlay(
        [](PaymentHub::Request request) { return showLoadingWithRequest(std::move(request)); });
    m_deviceHub = new DeviceHub(this);
    DeviceHub::setCurrent(m_deviceHub);
    m_chefHub = new ChefHub(this);
    ChefHub::setCurrent(m_chefHub);
    m_splashProvider = new SplashProvider(this);
    SplashProvider::setCurrent(m_splashProvider);
    m_loading = new Loading(this);
    LoadingDialog::setHolder(m_loading);
    m_inventoryProvider = new InventoryProvider(this);
    InventoryProvider::setCurrent(m_inventoryProvider);
    m_themeChanger = new ThemeChanger(this);
    ThemeChanger::setCurrent(m_themeChanger);
}

void MainApp::readPreferences()
{
    const Preferences &preferences = Preferences::instance();
    onChangeLanguage();
    // Absent counts as dark; a value of another type as light.
    const bool dark = preferences.contains(preferenceKeys::isDark)
                          ? preferences.getBool(preferenceKeys::isDark).value_or(false)
                          : true;
    m_themeChanger->setThemeMode(dark ? ThemeMode::dark : ThemeMode::light);
    setCartAnimationEnabled(preferences.getBool(preferenceKeys::cartAnimation).value_or(false));
}

void MainApp::followAppMode()
{
    Theme &theme = Theme::instance();
    theme.follow(m_themeChanger);
    theme.setAppliesToApplication(true);
    // Kiosk mode forces the light theme whatever the preference says; leaving the mode lifts the
    // force, and the theme changer's choice shows again.
    const auto kioskIsLight = [this] {
        Theme::instance().setForceLight(m_deviceHub->appMode() == AppMode::kiosk);
    };
    connect(m_deviceHub, &DeviceHub::modeChanged, this, kioskIsLight);
    // The signal reports only later changes, so the mode the hub already has is applied by hand
    // once.
    kioskIsLight();
}

void MainApp::registerDevice()
{
    detached(describeAndRegister(m_deviceHub), this);
}

void appMain(QWidget *window, const QStringList &arguments)
{
    Q_UNUSED(arguments);
    // What needs no window is made ready on other threads while the fonts load here: the
    // translation tables, and the TLS library the first request would otherwise load.
    QFuture<Translations> translations = QtConcurrent::run(initializeI18n);
    QThreadPool::globalInstance()->start([] { QSslSocket::supportsSsl(); });
    loadSettings();
    // The preferences file is repaired before anything opens the store.
    Utils::recoverCorruptedSharedPreferences();
    loadFonts();
    // `result()` waits for the worker thread if it is still parsing. The tables have to be in
    // place before MainApp builds pages, since those read their texts through Lang.
    Lang::install(translations.result());
    // The stored language is read later, by MainApp; if it differs from the current one, the
    // notifier makes Qt's texts switch as well.
    followLanguageInQtTexts();
    MyHttpOverrides::install();
    window->setMinimumSize(700, 700);
    utils::setRootWindow(window);
    // MainApp's constructor asks for `Navigator::root()`, so the navigator must be set before it
    // is created.
    Navigator::setRoot(new Navigator(window));
    new MainApp(window);
}

// The list is expected without the program's name: the option itself is item 0. `value(0)` gives
// an empty string for an empty list, so a plain start falls through to the window. The option with
// one valid code prints the line and returns 0; the option alone, or with two codes, prints the
// usage and returns 2.
std::optional<int> appCommand(const QStringList &arguments)
{
    if (arguments.value(0) != u"--return-code-hash"_s) {
        return std::nullopt;
    }
    if (arguments.size() != 2) {
        std::fputs("usage: Kelm --return-code-hash <code>\n", stderr);
        return 2;
    }
    const std::optional<QString> line = returnCode::settingsLine(arguments.at(1));
    if (!line) {
        std::fputs("Kelm: a return code is 4 to 8 digits\n", stderr);
        return 2;
    }
    std::fputs(qPrintable(*line + u'\n'), stdout);
    return 0;
}
