#pragma once
// The kitchen screen tests' world: a window 1280 × 800 with the root navigator (instant
// transitions), the device hub, the kitchen hub and the theme holder made current, a fake back
// office and its hub on loopback, the device's roles, a sound service that records what it is
// asked to play, and a print ledger on folders of its own. The device's kitchen role signs in
// as "m-chef".
//
//     ChefScreenWorld world;
//     world.paidOrders(3);
//     ChefWidget *screen = world.open();
//     world.pushPaid(4);

#include "core/enums.h"
#include "support/appWindow.h"
#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"
#include "support/recordingAudio.h"
#include "support/testKeyring.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ChefHub;
class ChefWidget;
class DeviceHub;
class MyAlertDialog;
class ThemeChanger;
class QWidget;

namespace chefScreenTest {

// `count` paid orders numbered "<prefix>1".., one line each, as the back office sends them.
QJsonArray orderRows(int count, const QString &prefix = QStringLiteral("P"));

class ChefScreenWorld : public kelmtest::AppWindow {
public:
    explicit ChefScreenWorld(QSize size = QSize(1280, 800));
    ~ChefScreenWorld();

    bool ready() const { return m_ready; }
    // What "chef/orders" answers for `status` (none answered: an empty list).
    void answerOrders(OrderStatus status, const kelmtest::FakeResponse &response);
    // `count` paid orders for "chef/orders".
    void paidOrders(int count);
    // The answer of "device/detail": a device record with its new-order speaker on or off, or
    // a failure.
    void deviceRecord(bool speaker, bool fails = false);
    // The device's roles, as the back office lists them; read by the device hub at once.
    void setMembers(const QJsonArray &members);
    // The kitchen hub pushes `count` paid orders.
    void pushPaid(int count, const QString &prefix = QStringLiteral("P"));

    // A kitchen screen on this world's holders, not shown yet.
    ChefWidget *makeScreen() const;
    // Shows the kitchen screen as the top page and waits until its start-up refresh ended.
    ChefWidget *open();
    // The top route as a yes/no dialog; null when it is something else.
    MyAlertDialog *dialog() const;
    void answer(bool yes) const;
    // The texts shown on the top route.
    QStringList topTexts() const;
    // Where the kitchen hub's print ledger keeps its shared record and this PC's journal.
    QString ledgerFolder() const;
    QString journalFolder() const;

    // Each sound played, by path, in order.
    QStringList played;

    kelmtest::FakeBackOffice office;
    std::unique_ptr<kelmtest::FakeHub> hub;
    DeviceHub *deviceHub = nullptr;
    ChefHub *chefHub = nullptr;
    ThemeChanger *theme = nullptr;

private:
    kelmtest::RecordingAudioFactory m_audio{&played};
    std::shared_ptr<QHash<int, kelmtest::FakeResponse>> m_orderAnswers =
        std::make_shared<QHash<int, kelmtest::FakeResponse>>();
    QTemporaryDir m_dir;
    kelmtest::TestKeyring m_keyring;
    bool m_ready = false;
};

}  // namespace chefScreenTest
