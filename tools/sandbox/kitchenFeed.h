#pragma once
// The demo kitchen's live side: the kitchen hub pushes the whole list of paid orders to the
// kitchen member's group, as the back office does, whenever an order reaches the kitchen (a
// device's sale paid, a table order taken) and after each status change the kitchen sends.
// Without a device that takes orders, a new table order is paid every interval instead. What
// changes the orders is kept by the sales keeper.

#include <QObject>
#include <QTimer>

#include <chrono>

namespace kelmtest {
class FakeBackOffice;
class FakeHub;
}

namespace sandbox {

struct DemoWorld;
class SalesKeeper;

class KitchenFeed : public QObject {
    Q_OBJECT
public:
    KitchenFeed(kelmtest::FakeBackOffice &office, DemoWorld &world, kelmtest::FakeHub &hub, SalesKeeper &keeper,
                QObject *parent = nullptr);

    // Pays a demo order every `interval` from now on.
    void payEvery(std::chrono::milliseconds interval);

    // Pays the next demo order and pushes the paid orders.
    void payNextOrder();
    // No more orders paid by the clock: a test pays them itself.
    void stopPaying() { m_timer.stop(); }
    void pushPaidOrders();
    // Today's sales changed where the kitchen may see it: kept, and the paid orders pushed.
    void ordersChanged();

private:
    DemoWorld &m_world;
    kelmtest::FakeHub &m_hub;
    SalesKeeper &m_keeper;
    QTimer m_timer;
};

}  // namespace sandbox
