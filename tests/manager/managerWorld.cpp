/*
 * Builds the surroundings the manager home tests run in and gives them ways to drive and read the
 * screen. The constructor sets up the fake office, store and catalogue before the window, then
 * makes the device hub and theme current, and last loads the device's roles through the hub. A
 * test may then change the branch or the roles, open the home and read its top route. open waits
 * until the home has finished starting, so a test begins from a settled page.
 */
#include "managerWorld.h"

#include "components/buttons/dialogButton.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "models/member.h"
#include "providers/deviceHub.h"
#include "providers/themeChanger.h"
#include "widgets/manager/managerWidget.h"
#include "support/tap.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

namespace managerTest {

// The order matters: the office needs its answers before anything asks, and setMembers comes last
// because it sends a request through deviceHub. Waiter mode gets the waiter role, every other mode
// the manager role.
ManagerWorld::ManagerWorld(AppMode mode, QSize size)
{
    office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"manager-token"_s}}));
    office.on("GET", u"member"_s, FakeResponse::envelope(kelmtest::accountJson(u"m-manager"_s)));
    owners.install(office);
    catalogue.install(office);
    branch();
    openWindow(size);
    Utils::setAppMode(mode);
    deviceHub = new DeviceHub(window.get());
    DeviceHub::setCurrent(deviceHub);
    theme = new ThemeChanger(window.get());
    ThemeChanger::setCurrent(theme);
    setMembers({mode == AppMode::waiter ? BranchMemberType::waiter : BranchMemberType::manager});
}

// Clears both current pointers while the base class and its window, on which the two objects were
// made, still exist; otherwise the next test could meet pointers to a world that is gone.
ManagerWorld::~ManagerWorld()
{
    ThemeChanger::setCurrent(nullptr);
    DeviceHub::setCurrent(nullptr);
}

// Starts from the demo branch on every call, so changes from an earlier call are not kept.
void ManagerWorld::branch(const QJsonObject &changes)
{
    branchJson = kelmtest::branchJson(u"b-1"_s, true);
    branchJson.insert(u"masterName"_s, u"Хангай ресторан"_s);
    branchJson.insert(u"openHour"_s, u"09:00:00"_s);
    branchJson.insert(u"closedHour"_s, u"21:00:00"_s);
    branchJson.insert(u"pickupOpenHour"_s, u"10:00:00"_s);
    branchJson.insert(u"pickupClosedHour"_s, u"20:00:00"_s);
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        branchJson.insert(it.key(), it.value());
    }
    // Read after the changes are applied, so a changed masterId or masterName also reaches the
    // business entry that holds the branch.
    owners.setMasters(QJsonArray{QJsonObject{{u"id"_s, branchJson[u"masterId"_s]},
                                             {u"name"_s, branchJson[u"masterName"_s]},
                                             {u"branches"_s, QJsonArray{branchJson}}}});
}

void ManagerWorld::setMembers(const QList<BranchMemberType> &types)
{
    QJsonArray keyed;
    for (const QJsonValue &member : kelmtest::membersJson(types)) {
        keyed.append(kelmtest::withLoginKey(member.toObject()));
    }
    office.on("POST", u"device/members"_s, FakeResponse::envelope(keyed));
    // Runs the event loop until the hub has finished its request, so the roles are read when this
    // returns.
    QCoro::waitFor(deviceHub->reqMembers());
}

ManagerWidget *ManagerWorld::open(const ManagerWidgetOptions &options)
{
    // A QPointer, because the page may be deleted while the event loop runs in the wait below; it
    // then turns null and the check fails instead of touching a dead widget.
    const QPointer<ManagerWidget> home = new ManagerWidget(options, *provider, *deviceHub, *theme);
    navigator->replaceAll(home);
    // Started: the branch shown and, on a mode's page, the role signed in and the device hub
    // joined, so no start-up request is left on its way when the test ends.
    const bool loaded = QTest::qWaitFor([&] {
        // A branch view counts as started without a sign-in or a hub connection; other pages need
        // both.
        const bool started = options.isBranchView
            || (Member::isLoggedIn() && deviceHub->connection().state() == signalr::HubConnectionState::Connected);
        return home && home->branch() && !home->pull()->isRefreshing() && started;
    }, kelmtest::peerTimeout);
    return loaded ? home : nullptr;
}

ManagerWidget *ManagerWorld::open()
{
    return open(ManagerWidgetOptions{});
}

MyAlertDialog *ManagerWorld::dialog() const
{
    return qobject_cast<MyAlertDialog *>(navigator->top());
}

// The top route must be a dialog with at least two buttons: index 0 is no, index 1 is yes. A
// failed tap marks the test as failed but returns only from here, so the caller goes on.
void ManagerWorld::answer(bool yes) const
{
    const QList<DialogButton *> buttons = dialog()->findChildren<DialogButton *>();
    QVERIFY(kelmtest::tap(buttons.at(yes ? 1 : 0)));
}

QStringList ManagerWorld::topTexts() const
{
    QStringList texts;
    if (QWidget *top = navigator->top()) {
        for (const MyText *text : top->findChildren<MyText *>()) {
            texts.append(text->text());
        }
    }
    return texts;
}

QString ManagerWorld::overlayText() const
{
    return LoadingDialog::current() ? LoadingDialog::current()->text() : QString();
}

}  // namespace managerTest
