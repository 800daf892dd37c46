#pragma once
// The kitchen card tests' world: a window 1280 × 800 with the root navigator (instant
// transitions), a signed-in kitchen member, the device's roles, a fake back office that accepts
// the kitchen's requests, a fake label printer, and a sound service that records what it is
// asked to play. Orders are built in code, line by line.
//
//     ChefCardWorld world;
//     auto *items = new ChefOrderItemsWidget(order, OrderStatus::paid, {});
//     world.show(items);

#include "models/branchMember.h"
#include "models/chefOrder.h"
#include "support/recordingAudio.h"
#include "support/screenFixture.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QString>

#include <memory>

class DeviceHub;
class MyAlertDialog;
class QWidget;

namespace chefCardTest {

// A sale line; a root unless `parentId` is given.
ChefOrderItem line(const QString &id, const QString &name, double qty,
                   OrderStatus status = OrderStatus::paid);
// An option line of the set `setId`.
ChefOrderItem option(const QString &id, const QString &name, double qty, const QString &setId,
                     const QString &subSetId = QString(), const QString &parentId = QStringLiteral("root"),
                     int typeOrder = 1, OrderStatus status = OrderStatus::paid);
ChefOrder order(const QList<ChefOrderItem> &items, OrderType type = OrderType::restaurant);

class ChefCardWorld : public kelmtest::ScreenFixture {
public:
    ChefCardWorld();
    ~ChefCardWorld();

    // Shows `widget` as the top page.
    void show(QWidget *widget);
    // The top route as a yes/no dialog; null when it is something else.
    MyAlertDialog *dialog() const;
    // The dialog's title and note, in order.
    QStringList dialogTexts() const;
    // Answers the open yes/no dialog.
    void answer(bool yes) const;
    // The device's roles, as the back office lists them.
    void setMembers(const QJsonArray &members);
    // A role as the back office sends it; with `printing`, its section prints labels on the
    // fake printer.
    static QJsonObject role(BranchMemberType type, bool printing, bool notified = false);

    // Each sound played, by path, in order.
    QStringList played;

    DeviceHub *deviceHub = nullptr;

private:
    kelmtest::RecordingAudioFactory m_audio{&played};
};

}  // namespace chefCardTest
