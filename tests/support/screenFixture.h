#pragma once
// The one world every screen test starts from: the shipped fonts and translations in
// Mongolian, private preferences and encrypted store (its keyring kept in memory), the fake back
// office, hub, local receipt service and label printer on loopback with the settings pointing
// at them, and the process-wide values back at their start. On it a test opens the bare window
// its screens expect, or the whole application:
//
//     ScreenFixture s(ScreenFixture::Start::now);            // MainApp and the root shell
//     QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, kelmtest::peerTimeout);
//
//     class CartWorld : public kelmtest::ScreenFixture { ... openWindow() ... };
//
// A test that stores preferences first builds it with Start::later and calls start(). When it
// ends, the settings are loopback again and the process-wide values back at their start.
// A test that brought its own peers and stores (a class-wide office, the sandbox) prepares only
// the shipped files and the window: Prepare::windowOnly leaves its settings, stores and
// process-wide values as they are.

#include "core/enums.h"
#include "my_app.h"
#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"
#include "support/fakeLabelPrinter.h"
#include "support/fakeLocalService.h"
#include "support/peerTimeout.h"
#include "support/testKeyring.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSize>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

// A table column of several screen tests.
Q_DECLARE_METATYPE(AppMode)

struct Config;
class DataProvider;
class MainApp;
class Navigator;
class QWidget;

namespace kelmtest {

// A role of this device as the back office sends it.
QJsonObject memberJson(BranchMemberType type, const QString &branchId = QStringLiteral("b-1"));
QJsonArray membersJson(const QList<BranchMemberType> &types);
// The role with the login key of its account, as the back office sends a paired role: the
// member id as the account's name, "secret" as its password, and the role's "pin" and
// "hasPin". A role without a key has no account to sign in with.
QJsonObject withLoginKey(QJsonObject role);
// A signed-in account as the back office sends it.
QJsonObject accountJson(const QString &id, bool hasMaster = false);
// A branch as the back office sends it.
QJsonObject branchJson(const QString &id, bool isPickup);

// What the window shows: the root shell's screen, or the route that covers the shell. A test
// compares it with a `MyApp::Showing`; a cover fails the comparison and is named in the message.
struct Shown {
    std::optional<MyApp::Showing> shell;  // empty while a route covers the shell
    QString cover;                        // the covering route's kind and what it says

    friend bool operator==(const Shown &shown, MyApp::Showing showing)
    {
        return shown.shell == showing;
    }
};
char *toString(const Shown &shown);

class ScreenFixture {
public:
    enum class Start { now, later };
    enum class Prepare { world, windowOnly };

    // Starts the peers and prepares the process; `Start::now` also builds the application.
    explicit ScreenFixture(Start when = Start::later, Prepare prepare = Prepare::world);
    ~ScreenFixture();
    Q_DISABLE_COPY_MOVE(ScreenFixture)

    // The peers started, and the window shown when one was opened.
    bool ready() const { return m_ready; }
    // Installs the peers' settings as `change` alters them (shorter timers, another host).
    void configure(const std::function<void(Config &)> &change);

    // The window the screens expect, without the application: the root window, a DataProvider
    // made current and the root navigator (instant transitions) with an empty first page.
    // False when it was not exposed.
    bool openWindow(QSize size = QSize(1280, 800));
    // The whole application in a window: MainApp with its state holders and the root shell.
    void start(QSize size = QSize(1280, 720));
    // The root shell while it is on top of the navigator, else null: check showing() first.
    MyApp *shell() const;
    Shown showing() const;
    // Deletes the window with everything it owns, after clearing the root navigator, the
    // current provider and the root window (the fixture does it when it ends).
    void closeWindow();

    QTemporaryDir dir;
    std::unique_ptr<TestKeyring> keyring;  // the system keyring of the world
    FakeBackOffice office;
    std::unique_ptr<FakeHub> fakeHub;
    FakeLocalService localService;
    FakeLabelPrinter printer;
    std::unique_ptr<QWidget> window;
    Navigator *navigator = nullptr;
    DataProvider *provider = nullptr;  // the window's, or the application's once started
    MainApp *app = nullptr;

private:
    Prepare m_prepare;
    bool m_ready = false;
};

}  // namespace kelmtest
