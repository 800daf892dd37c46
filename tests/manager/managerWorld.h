#pragma once
// The manager's home tests' world: a window with the root navigator (instant transitions), the
// device hub and theme holder made current, the fake back office with the device's roles, a
// signed-in manager account, the owner store with one branch and the catalogue on it, and the
// app in the mode the test names.
//
//     ManagerWorld world(AppMode::manager);
//     world.branch(QJsonObject{{"isPickup", false}});
//     ManagerWidget *home = world.open();

#include "core/enums.h"
#include "support/fakeCatalogue.h"
#include "support/fakeOwnerOffice.h"
#include "support/screenFixture.h"

#include <QJsonObject>
#include <QStringList>

class DeviceHub;
class ManagerWidget;
class MyAlertDialog;
class ThemeChanger;
struct ManagerWidgetOptions;

namespace managerTest {

class ManagerWorld : public kelmtest::ScreenFixture {
public:
    explicit ManagerWorld(AppMode mode = AppMode::manager, QSize size = QSize(1080, 1600));
    ~ManagerWorld();

    // The business's one branch ("b-1" unless `changes` names another id) as the owner store
    // keeps it, with `changes` over the demo branch.
    void branch(const QJsonObject &changes = {});
    // The device's roles, as the back office lists them; read by the device hub at once.
    void setMembers(const QList<BranchMemberType> &types);

    // The home as the top page, once its branch has loaded.
    ManagerWidget *open(const ManagerWidgetOptions &options);
    ManagerWidget *open();

    // The top route as a yes/no dialog; null when it is something else.
    MyAlertDialog *dialog() const;
    // Taps "yes" (the right button) or "no" on it.
    void answer(bool yes) const;
    // The texts shown on the top route.
    QStringList topTexts() const;
    // The message of the loading overlay while it is open, else empty.
    QString overlayText() const;

    kelmtest::FakeOwnerOffice owners;
    kelmtest::FakeCatalogue catalogue;
    QJsonObject branchJson;
    DeviceHub *deviceHub = nullptr;
    ThemeChanger *theme = nullptr;
};

}  // namespace managerTest
