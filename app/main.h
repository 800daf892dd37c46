#pragma once
// The application's entry point and its root, `MainApp`. The host has created the window
// (title, size, position); the entry point prepares the process (settings, preferences,
// translations, certificate policy) and `MainApp` fills the window: the app-wide state holders,
// the theme, the preferences read at start, the root shell and, once the first frame is up,
// the registration of this computer with the back office.

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class DataProvider;
class DeviceHub;
class PaymentHub;
class ChefHub;
class InventoryProvider;
class Loading;
class SplashProvider;
class ThemeChanger;
class QWidget;

// Re-reads the stored language after the language sheet stored a new one; every visible text
// changes at once. MainApp makes it the language change callback (core/appSettings.h).
void onChangeLanguage();

class MainApp : public QObject {
    Q_OBJECT
public:
    // Lives as long as `window`.
    explicit MainApp(QWidget *window);
    ~MainApp() override;

    DataProvider *dataProvider() const { return m_dataProvider; }
    DeviceHub *deviceHub() const { return m_deviceHub; }
    SplashProvider *splashProvider() const { return m_splashProvider; }
    ThemeChanger *themeChanger() const { return m_themeChanger; }

private:
    void registerHolders();
    void readPreferences();
    void followAppMode();
    void registerDevice();

    DataProvider *m_dataProvider = nullptr;
    DeviceHub *m_deviceHub = nullptr;
    PaymentHub *m_paymentHub = nullptr;
    ChefHub *m_chefHub = nullptr;
    SplashProvider *m_splashProvider = nullptr;
    Loading *m_loading = nullptr;
    InventoryProvider *m_inventoryProvider = nullptr;
    ThemeChanger *m_themeChanger = nullptr;
};

void appMain(QWidget *window, const QStringList &arguments);

// What the program does instead of opening its window: with "--return-code-hash <code>" it
// prints the settings line that stores that return code. Its exit code (2 for a bad use), or
// none when the arguments ask for the window.
std::optional<int> appCommand(const QStringList &arguments);
