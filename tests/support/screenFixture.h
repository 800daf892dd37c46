#pragma once
// A whole application in one line for a screen test: a window with the root navigator, the
// app's state holders and the root shell, talking to a fake back office and a fake hub on
// loopback, with private preferences and encrypted store, the shipped translations in
// Mongolian, and the real-internet check aimed at loopback so it succeeds.
//
//     ScreenFixture s(ScreenFixture::Start::now);
//     QTRY_COMPARE(s.showing(), MyApp::Showing::pages);
//
// A test that stores preferences first builds it with Start::later and calls start().

#include "core/enums.h"
#include "my_app.h"
#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A table column of several screen tests.
Q_DECLARE_METATYPE(AppMode)

class MainApp;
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

// Private stores, the settings pointing at `office` (its hub included) and loopback for the
// internet check, and the process-wide values back at their start. Call before building
// anything.
void prepareScreens(const QTemporaryDir &dir, const FakeBackOffice &office);
void forgetStore(const QTemporaryDir &dir);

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

    // Starts the office and the hub and prepares; `Start::now` also builds the application.
    explicit ScreenFixture(Start when = Start::later);
    ~ScreenFixture();

    void start();
    // The root shell while it is on top of the navigator, else null: check showing() first.
    MyApp *shell() const;
    Shown showing() const;

    QTemporaryDir dir;
    FakeBackOffice office;
    FakeHub hub{office};
    std::unique_ptr<QWidget> window;
    MainApp *app = nullptr;
};

}  // namespace kelmtest
