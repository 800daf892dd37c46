#pragma once
// A window with the application's root (its state holders and the root shell) talking to a fake
// back office, with private preferences and encrypted store, and the real-internet check aimed
// at loopback.

#include "core/enums.h"
#include "support/fakeBackOffice.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

// A table column of several shell tests.
Q_DECLARE_METATYPE(AppMode)

class MainApp;
class MyApp;
class QWidget;

namespace shelltest {

// A role of this device as the back office sends it.
QJsonObject memberJson(BranchMemberType type, const QString &branchId = QStringLiteral("b-1"));
QJsonArray membersJson(const QList<BranchMemberType> &types);
// A branch as the back office sends it.
QJsonObject branchJson(const QString &id, bool isPickup);

// Private stores, the settings pointing at `office` and loopback for the internet check, and
// the process-wide values back at their start. Call before building anything.
void prepare(const QTemporaryDir &dir, const kelmtest::FakeBackOffice &office);
void forgetStore(const QTemporaryDir &dir);

class Shell {
public:
    // Starts the office; `prepare` first, then `start`, so a test can store preferences between.
    Shell();
    ~Shell();

    void start();
    MyApp *shell() const;  // the root shell on top of the navigator

    QTemporaryDir dir;
    kelmtest::FakeBackOffice office;
    std::unique_ptr<QWidget> window;
    MainApp *app = nullptr;
};

}  // namespace shelltest
