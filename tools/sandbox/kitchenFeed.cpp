/*
 * Serves the kitchen's requests from the demo world's sales and pushes the paid orders over the
 * hub. The routes read and change the sales directly, and the feed watches the same office for
 * kitchen posts, then saves and pushes once the change is made. The pulled and the pushed lists
 * both come from kitchenRows(), so they have the same form. The routes and the feed hold
 * references to one world, which must outlive them.
 */
#include "kitchenFeed.h"

#include "demoSales.h"
#include "demoWorld.h"
#include "routes.h"
#include "salesKeeper.h"

#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

// Used in two ways: as the line status that the pushed list selects, and as the lowest sale status
// that counts as paid.
constexpr int paidOrderStatus = 5;
constexpr int readyStatus = 6;

// The kitchen's rows: one per sale line in the asked status, with its order repeated on it.
QJsonArray kitchenRows(const DemoWorld &world, int status)
{
    QJsonArray rows;
    for (const QJsonValue sale : world.sales) {
        for (const QJsonValue line : sale[u"items"_s].toArray()) {
            // The line's own status decides, not the sale's. A sale with two lines at 5 and one at
            // 6 gives two rows for status 5, and an unpaid table order can still have lines here.
            if (line[u"orderStatus"_s].toInt() != status) {
                continue;
            }
            // The sale number is sent as text. A sale without a member is given the kiosk's member
            // id, so `memberId` is not left empty for it.
            rows.append(QJsonObject{
                {u"no"_s, QString::number(sale[u"no"_s].toInt())},
                {u"dayNo"_s, sale[u"dayNo"_s]},
                {u"arrivalTime"_s, sale[u"arrivalTime"_s]},
                {u"tableNo"_s, sale[u"tableNo"_s]},
                {u"address"_s, QJsonValue::Null},
                {u"orderType"_s, sale[u"orderType"_s]},
                {u"deviceType"_s, sale[u"saleDeviceType"_s]},
                {u"memberSaleId"_s, sale[u"id"_s]},
                {u"memberId"_s, sale[u"memberId"_s].toString().isEmpty() ? world.staff.kiosk().member.value(u"id"_s)
                                                                           : sale[u"memberId"_s]},
                {u"date"_s, sale[u"date"_s]},
                {u"name"_s, line[u"itemName"_s]},
                {u"qty"_s, line[u"qty"_s]},
                {u"orderStatus"_s, line[u"orderStatus"_s]},
                {u"toTake"_s, line[u"toTake"_s]},
                {u"memberSaleItemId"_s, line[u"id"_s]},
                {u"imageUrl"_s, line[u"imageUrl"_s]},
                {u"parentId"_s, line[u"parentId"_s]},
                {u"setId"_s, line[u"setId"_s]},
                {u"subSetId"_s, line[u"subSetId"_s]},
            });
        }
    }
    return rows;
}

// Sets the status of the sale's lines named in `lineIds` (all when it names none), and the
// sale's own status when every line has moved and the sale is paid: a table order the kitchen
// works on is still to be paid.
bool changeLineStatus(DemoWorld &world, const QString &saleId, const QStringList &lineIds, int status)
{
    for (qsizetype i = 0; i < world.sales.size(); ++i) {
        // The JSON values are copies, so the changed line goes back into `items`, `items` into the
        // sale and the sale into the world. Leaving out one of these steps loses the change.
        QJsonObject sale = world.sales.at(i).toObject();
        if (sale[u"id"_s].toString() != saleId) {
            continue;
        }
        QJsonArray items = sale[u"items"_s].toArray();
        bool allMoved = true;
        for (qsizetype j = 0; j < items.size(); ++j) {
            QJsonObject line = items.at(j).toObject();
            if (lineIds.isEmpty() || lineIds.contains(line[u"id"_s].toString())) {
                line[u"orderStatus"_s] = status;
                items.replace(j, line);
            }
            allMoved = allMoved && line[u"orderStatus"_s].toInt() == status;
        }
        sale[u"items"_s] = items;
        if (allMoved && sale[u"orderStatus"_s].toInt() >= paidOrderStatus) {
            sale[u"orderStatus"_s] = status;
        }
        world.sales.replace(i, sale);
        // True means that the sale was found, even if none of the named lines belongs to it.
        return true;
    }
    return false;
}

FakeResponse statusAnswer(bool found)
{
    return found ? FakeResponse::envelope() : FakeResponse::error(u"Захиалга олдсонгүй"_s);
}

// A value that is missing or is no array gives an empty list.
QStringList texts(const QJsonValue &list)
{
    QStringList result;
    for (const QJsonValue item : list.toArray()) {
        result.append(item.toString());
    }
    return result;
}

}  // namespace

void installKitchenRoutes(FakeBackOffice &office, DemoWorld &world)
{
    office.on("GET", u"chef/orders"_s, [&world](const RecordedRequest &request) {
        bool ok = false;
        const int status = formValue(request.query, u"orderStatus"_s).toInt(&ok);
        // A status that is missing or not a number is refused rather than read as status 0.
        return ok ? FakeResponse::envelope(kitchenRows(world, status))
                  : FakeResponse::error(u"orderStatus is missing"_s);
    });
    office.on("POST", u"chef/menu/update/status"_s, [&world](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        // The empty list stands for all lines, so the whole order becomes ready in one step.
        return statusAnswer(changeLineStatus(world, body[u"memberSaleId"_s].toString(), {}, readyStatus));
    });
    office.on("POST", u"chef/item/update/status"_s, [&world](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        const QStringList lines = texts(body[u"memberSaleItemIds"_s]);
        // An empty list is refused here because changeLineStatus() would take it as every line of
        // the sale.
        return statusAnswer(!lines.isEmpty()
                            && changeLineStatus(world, body[u"memberSaleId"_s].toString(), lines,
                                                body[u"orderStatus"_s].toInt()));
    });
}

// Only listens at first: the timer is connected here but runs after payEvery(). The office, world,
// hub and keeper belong to the caller.
KitchenFeed::KitchenFeed(FakeBackOffice &office, DemoWorld &world, kelmtest::FakeHub &hub, SalesKeeper &keeper,
                         QObject *parent)
    : QObject(parent), m_world(world), m_hub(hub), m_keeper(keeper)
{
    // A status change reaches the world when its route answers, right after this signal.
    connect(&office, &FakeBackOffice::requestReceived, this, [this](const RecordedRequest &request) {
        if (request.method == "POST" && request.path.startsWith(u"chef/"_s)) {
            // The zero timer waits for the event loop, so the route has changed the sale by then.
            // A direct call would save and push the old rows.
            QTimer::singleShot(0, this, &KitchenFeed::ordersChanged);
        }
    });
    connect(&m_timer, &QTimer::timeout, this, &KitchenFeed::payNextOrder);
}

void KitchenFeed::payEvery(std::chrono::milliseconds interval)
{
    // The first order comes after one full interval, and a second call restarts the clock with the
    // new one.
    m_timer.start(interval);
}

void KitchenFeed::ordersChanged()
{
    m_keeper.save();
    pushPaidOrders();
}

void KitchenFeed::payNextOrder()
{
    // Taken once, so the order and the log line carry the same number.
    const int no = m_world.nextSaleNo();
    m_world.sales.append(demoPaidOrder(m_world.business, m_world.catalogue, QDateTime::currentDateTime(), no));
    ordersChanged();
    qInfo().noquote() << "sandbox: order" << no << "paid; the kitchen hub pushed the paid orders";
}

// Sends the complete list, not a difference: a line that moved from 5 to 6 is simply absent from
// the next push, and an empty list is sent too.
void KitchenFeed::pushPaidOrders()
{
    const QString kitchenMember = m_world.staff.chef().member.value(u"id"_s).toString();
    m_hub.sendToGroup(u"chefHub"_s, kitchenMember, u"OnOrderChanged"_s,
                      QJsonArray{kelmtest::FakeHub::eventData(kitchenRows(m_world, paidOrderStatus))});
}

}  // namespace sandbox
