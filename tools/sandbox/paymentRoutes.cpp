/*
 * Keeps the demo's sales as JSON objects in world.sales and answers the routes that create,
 * extend, pay, cancel and amend them. A sale enters through create(); later edits go through
 * change(), which works on a copy, stores it if the edit is accepted, announces it on the payment
 * hub and calls back for the kitchen. The pay route, the card terminal's record, the staff code,
 * the delayed customer and the returned SalePayer share pay(), and the payment that covers the
 * sale settles it with a receipt. One PaymentDesk serves these routes and lives as long as
 * `context`.
 */
#include "paymentRoutes.h"

#include "demoId.h"
#include "demoSales.h"
#include "demoWorld.h"
#include "paymentLogos.h"
#include "routes.h"
#include "signIns.h"

#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeHub;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

constexpr int underPayment = 4;
// Used for a sale and for its lines. On a line it means that the kitchen has it among its new
// orders, so a table order's lines carry it while the sale itself is still under payment.
constexpr int paidStatus = 5;
constexpr int cancelledStatus = 2;
// The number of the "QPay" row in demoPaymentMethods().
constexpr int qpayType = 12;
// A value of "orderType", not a status: it marks a table order and only happens to equal
// underPayment.
constexpr int vipType = 4;

// Local time to the second, with no zone offset.
QString nowText()
{
    return QDateTime::currentDateTime().toString(u"yyyy-MM-ddTHH:mm:ss"_s);
}

// The state behind the payment routes. Sales live in world.sales rather than here, so other users
// of the world see each edit as soon as it is stored.
class PaymentDesk {
public:
    PaymentDesk(FakeHub &hub, DemoWorld &world, QObject *context, QString base,
                std::optional<std::chrono::milliseconds> customerPays, std::function<void()> changed)
        : hub(hub), world(world), context(context), base(std::move(base)), customerPays(customerPays),
          changed(std::move(changed))
    {
    }

    FakeResponse create(const RecordedRequest &request)
    {
        const QJsonObject body = request.json().toObject();
        // The number of sales is part of the seed so that two sales made within one millisecond
        // still get different seeds.
        const QString id = demoId(u"paymentSale"_s, QString::number(QDateTime::currentMSecsSinceEpoch())
                                                          + QString::number(world.sales.size()));
        const int no = world.nextSaleNo();
        // A table order goes to the kitchen as it is taken; it is paid when the guests leave.
        const bool tableOrder = body.value(u"orderType"_s).toInt() == vipType;
        const QString now = nowText();
        QJsonArray items;
        // The lines are built first because their sum becomes both "price" and "pricePay" of the
        // sale; nothing is paid yet, so the whole sum is open.
        const double total = appendLines(items, body.value(u"items"_s).toArray(), id, no,
                                         body.value(u"branchId"_s).toString(), tableOrder, now);
        QJsonArray methods;
        for (const DemoPaymentMethod &method : demoPaymentMethods()) {
            const int type = method.paymentType;
            methods.append(QJsonObject{{u"id"_s, demoId(u"method"_s, QString::number(type))},
                                       {u"paymentType"_s, type}, {u"name"_s, method.name},
                                       {u"imgUrl"_s, base + paymentLogoPath(type)}, {u"note"_s, u""_s}});
        }
        // A table number that is missing or not a string is stored as an empty string.
        const QJsonValue tableNo = body.value(u"tableNo"_s);
        const QString branchId = body.value(u"branchId"_s).toString();
        const QJsonObject branch = findDemoBranch(world, branchId);
        const std::optional<Account> buyer = world.signIns.accountOf(request);
        // "dayNo" is the last two digits of the sale number: 1234 gives 34 and 1200 gives 0.
        // "memberId" stays empty when nobody is signed in.
        const QJsonObject sale{
            {u"id"_s, id}, {u"no"_s, no}, {u"dayNo"_s, no % 100},
            {u"tableNo"_s, tableNo.isString() ? tableNo : QJsonValue(u""_s)},
            {u"customerNo"_s, body.value(u"customerNo"_s)}, {u"saleDeviceType"_s, 1}, {u"printCount"_s, 1},
            {u"masterName"_s, world.business.name}, {u"masterLogoUrl"_s, QJsonValue::Null},
            {u"memberId"_s, buyer ? buyer->member.value(u"id"_s).toString() : QString()},
            {u"branchId"_s, branchId}, {u"branchName"_s, branch.value(u"name"_s)},
            {u"date"_s, now}, {u"arrivalTime"_s, body.value(u"arrivalTime"_s)},
            {u"orderType"_s, body.value(u"orderType"_s)}, {u"price"_s, total}, {u"priceService"_s, 0.0},
            {u"pricePay"_s, total}, {u"pricePaid"_s, 0.0}, {u"orderStatus"_s, underPayment},
            {u"isPrint"_s, true}, {u"posApiBillType"_s, body.value(u"posApiBillType"_s)},
            {u"posApiCustomerName"_s, body.value(u"posApiCustomerName"_s)},
            {u"posApiCustomerNo"_s, body.value(u"posApiCustomerNo"_s)}, {u"bankAccountNo"_s, QJsonValue::Null},
            {u"items"_s, items}, {u"paymentMethods"_s, methods}, {u"payments"_s, QJsonArray()},
            {u"posapis"_s, QJsonArray()}};
        world.sales.append(sale);
        // create() does not pass through change(), so it has to tell the kitchen itself. Other
        // orders reach the kitchen when settle() runs.
        if (tableOrder && !items.isEmpty()) {
            changed();
        }
        // The timer belongs to `context`, so it never fires on a deleted desk. It pays whatever is
        // open by then: the rest of a partly paid sale, or nothing if the sale was paid or
        // cancelled meanwhile, because pay() refuses those.
        if (customerPays && madeByKiosk(buyer)) {
            QTimer::singleShot(*customerPays, context, [this, id] { pay(id, qpayType, std::nullopt); });
        }
        return FakeResponse::envelope(sale);
    }

    // A table's next round: its lines join the open sale and go to the kitchen as they are taken.
    FakeResponse addItems(const RecordedRequest &request)
    {
        // The body is a bare array of lines, not an object as in create().
        const QJsonArray lines = request.json().toArray();
        return change(formValue(request.query, u"saleId"_s), [&](QJsonObject &sale) {
            // An empty round is refused, and so is one for a sale that is already paid or
            // cancelled, whose total must not grow.
            if (lines.isEmpty() || sale[u"orderStatus"_s].toInt() != underPayment) {
                return false;
            }
            // appendLines() continues this array, so the new lines' ids are numbered on from the
            // lines already there.
            QJsonArray items = sale[u"items"_s].toArray();
            const bool tableOrder = sale[u"orderType"_s].toInt() == vipType;
            const double added = appendLines(items, lines, sale[u"id"_s].toString(), sale[u"no"_s].toInt(),
                                             sale[u"branchId"_s].toString(), tableOrder, nowText());
            sale[u"items"_s] = items;
            // Both totals grow and "pricePaid" stays, so earlier part payments still count: with
            // 10000 to pay and 3000 paid, a round of 5000 makes it 15000 to pay and 12000 open.
            for (const QString &key : {u"price"_s, u"pricePay"_s}) {
                sale[key] = sale[key].toDouble() + added;
            }
            return true;
        });
    }

    // The lines of a create or of a next round, as the sale keeps them; what they come to.
    double appendLines(QJsonArray &items, const QJsonArray &lines, const QString &saleId, int no,
                       const QString &branchId, bool tableOrder, const QString &now) const
    {
        double total = 0;
        for (const QJsonValue line : lines) {
            // Empty when the catalogue no longer has the product; the line is still sold, under a
            // general name. Price and quantity come from the request, not from the catalogue.
            const QJsonObject product = productById(line[u"productId"_s].toString());
            const double price = line[u"price"_s].toDouble();
            const double qty = line[u"qty"_s].toDouble();
            total += price * qty;
            // The id is seeded with the line's index in the sale, read before the append: in a
            // sale of three lines the next one gets 3. A table order's line starts out as the
            // kitchen's, any other waits for settle().
            items.append(QJsonObject{
                {u"id"_s, demoId(u"paymentSaleItem"_s, saleId + QString::number(items.size()))},
                {u"memberSaleId"_s, saleId}, {u"date"_s, now}, {u"productId"_s, line[u"productId"_s]},
                {u"itemName"_s, product.value(u"name"_s).toString(u"Бүтээгдэхүүн"_s)},
                {u"imageUrl"_s, product.value(u"imageUrl"_s)},
                {u"groupId"_s, product.value(u"groupId"_s).toString()},
                {u"groupName"_s, product.value(u"groupName"_s).toString()},
                {u"price"_s, price}, {u"discountPercent"_s, 0.0}, {u"discountedPrice"_s, price},
                {u"qty"_s, qty}, {u"priceTotal"_s, price * qty},
                {u"orderStatus"_s, tableOrder ? paidStatus : underPayment},
                {u"toTake"_s, line[u"toTake"_s].toBool()}, {u"returnedQty"_s, 0.0},
                {u"parentId"_s, line[u"parentId"_s]}, {u"setId"_s, line[u"setId"_s]},
                {u"subSetId"_s, line[u"subSetId"_s]}, {u"branchId"_s, branchId},
                {u"memberSaleNo"_s, no}, {u"itemNote"_s, QJsonValue::Null}, {u"isSendNotification"_s, false},
                {u"floorNo"_s, 1}});
        }
        // Only the lines added by this call, so that addItems() can add it to the existing totals:
        // 2 × 4500 and 1 × 3000 return 12000.
        return total;
    }

    FakeResponse payRoute(const RecordedRequest &request)
    {
        const QJsonObject body = request.json().toObject();
        // A missing or non-numeric price reads as 0, which pay() refuses; it does not mean "pay
        // what is left".
        return pay(body.value(u"memberSaleId"_s).toString(), body.value(u"paymentType"_s).toInt(),
                   body.value(u"price"_s).toDouble());
    }

    // Pays `amount` (none: what is left) of the sale; the sale is paid once nothing is left.
    FakeResponse pay(const QString &saleId, int type, std::optional<double> amount)
    {
        // The edit runs inside this call, so capturing the arguments by reference is enough.
        return change(saleId, [&](QJsonObject &sale) {
            const double open = sale[u"pricePay"_s].toDouble() - sale[u"pricePaid"_s].toDouble();
            // A payment never exceeds what is open: with 10000 to pay and 4000 paid, an amount of
            // 8000 is cut to 6000, and so the sale is settled. With no amount given the price is
            // the full 6000.
            const double price = std::min(amount.value_or(open), open);
            // Refuses zero and negative amounts, a sale with nothing left to pay, and one that is
            // no longer under payment.
            if (price <= 0 || sale[u"orderStatus"_s].toInt() != underPayment) {
                return false;
            }
            QJsonArray payments = sale[u"payments"_s].toArray();
            payments.append(QJsonObject{
                {u"id"_s, demoId(u"payment"_s, saleId + QString::number(payments.size()) + nowText())},
                {u"price"_s, price}, {u"date"_s, nowText()}, {u"paymentType"_s, type},
                {u"paymentTypeName"_s, paymentTypeName(type)}, {u"memberSaleId"_s, saleId},
                {u"memberSaleNo"_s, sale[u"no"_s]}});
            sale[u"payments"_s] = payments;
            sale[u"pricePaid"_s] = sale[u"pricePaid"_s].toDouble() + price;
            // A part payment stops short of this, leaving the sale open and its lines as they
            // were.
            if (sale[u"pricePaid"_s].toDouble() >= sale[u"pricePay"_s].toDouble()) {
                settle(sale);
            }
            return true;
        });
    }

    FakeResponse returnPayment(const RecordedRequest &request)
    {
        const QString paymentId = formValue(request.query, u"id"_s);
        // Takes one payment out of the sale and reopens it. An id that matches no payment is
        // refused and changes nothing.
        return change(formValue(request.query, u"saleId"_s), [&](QJsonObject &sale) {
            QJsonArray payments = sale[u"payments"_s].toArray();
            for (qsizetype i = 0; i < payments.size(); ++i) {
                if (payments.at(i)[u"id"_s].toString() == paymentId) {
                    // If 6000 and 4000 paid a sale of 10000, returning the 4000 leaves 6000 paid
                    // and 4000 open.
                    sale[u"pricePaid"_s] = sale[u"pricePaid"_s].toDouble() - payments.at(i)[u"price"_s].toDouble();
                    payments.removeAt(i);
                    sale[u"payments"_s] = payments;
                    // Back under payment, as pay() would refuse the sale otherwise, and without
                    // its receipt, which settle() makes anew. The lines keep their own status.
                    sale[u"orderStatus"_s] = underPayment;
                    sale[u"posapis"_s] = QJsonArray();
                    return true;
                }
            }
            return false;
        });
    }

    // Runs `edit` on the sale and announces the change; an unknown sale or a refused edit
    // answers status false.
    template <typename Edit>
    FakeResponse change(const QString &saleId, Edit edit)
    {
        for (qsizetype i = 0; i < world.sales.size(); ++i) {
            // A copy: a refused edit leaves the stored sale untouched, whatever it had already
            // changed.
            QJsonObject sale = world.sales.at(i).toObject();
            if (sale[u"id"_s].toString() != saleId) {
                continue;
            }
            if (!edit(sale)) {
                return FakeResponse::error(u"Гүйлгээ хийх боломжгүй"_s);
            }
            // Read from the stored sale before it is replaced. After a cancel the new copy has no
            // waiting lines, and only this earlier look shows that the order left the kitchen.
            const bool kitchenBefore = inKitchen(world.sales.at(i).toObject());
            world.sales.replace(i, sale);
            // Sent after the sale is stored, so a listener that reads it on the message gets the
            // new state. The group is named by the sale's id.
            hub.sendToGroup(u"paymentHub"_s, saleId, u"OnPaymentChanged"_s, QJsonArray{saleId});
            // Also true for an edit that leaves the lines alone, such as a new table number, as
            // long as some of them wait in the kitchen.
            if (kitchenBefore || inKitchen(sale)) {
                changed();
            }
            return FakeResponse::envelope();
        }
        return FakeResponse::error(u"Борлуулалт олдсонгүй"_s);
    }

    // Read-only access for the staff code route, which needs a sale's total before it pays.
    const QJsonArray &sales() const { return world.sales; }

    // As the owner keeps it now: a product added since the start is sold too.
    QJsonObject productById(const QString &productId) const
    {
        // Looked up afresh for each line rather than kept, so an edited name or picture shows on
        // the next sale.
        for (const QJsonValue product : world.liveCatalogue.products(world.business.id)) {
            if (product[u"id"_s].toString() == productId) {
                return product.toObject();
            }
        }
        return {};
    }

    // Some of its lines wait in the kitchen's new orders.
    static bool inKitchen(const QJsonObject &sale)
    {
        // Looks at the lines and not at the sale's own status, because an unpaid table order can
        // have lines waiting too.
        const QJsonArray items = sale[u"items"_s].toArray();
        return std::any_of(items.cbegin(), items.cend(),
                           [](const QJsonValue &item) { return item[u"orderStatus"_s].toInt() == paidStatus; });
    }

    // Paid, with a citizen's fiscal receipt (a company's when the sale names one). Its lines go
    // to the kitchen; those of a table order that the kitchen has already had stay as they are.
    static void settle(QJsonObject &sale)
    {
        sale[u"orderStatus"_s] = paidStatus;
        QJsonArray items = sale[u"items"_s].toArray();
        // Reading an element of a QJsonArray gives a copy, so each changed line has to be put
        // back, and the array after it into the sale.
        for (qsizetype i = 0; i < items.size(); ++i) {
            QJsonObject item = items.at(i).toObject();
            if (item[u"orderStatus"_s].toInt() == underPayment) {
                item[u"orderStatus"_s] = paidStatus;
                items.replace(i, item);
            }
        }
        sale[u"items"_s] = items;
        // Comes last, so the receipt is made from the sale with its new status and lines. It
        // replaces the array, leaving a single receipt.
        sale[u"posapis"_s] = QJsonArray{fiscalReceipt(sale)};
    }

    static QJsonObject fiscalReceipt(const QJsonObject &sale)
    {
        // The upper bound is exclusive, so the number runs from 10000000 to 99999998 and has eight
        // digits. Each call draws a new number and takes the current time.
        return demoFiscalReceipt(sale, QRandomGenerator::global()->bounded(10000000u, 99999999u),
                                 QDateTime::currentDateTime());
    }

private:
    // The hub and the world are borrowed and must outlive the desk.
    FakeHub &hub;
    DemoWorld &world;
    // Receiver of the delayed customer's payment; its destruction also deletes the desk.
    QObject *context;
    QString base;  // of the office, for the methods' pictures
    // None: no sale is paid by itself.
    std::optional<std::chrono::milliseconds> customerPays;
    // Told when an order reaches the kitchen or leaves it.
    std::function<void()> changed;

    // A sale the kiosk's account made; one by nobody signed in is the first device's, as on a
    // sandbox of one kiosk.
    bool madeByKiosk(const std::optional<Account> &buyer) const
    {
        // A signed-in buyer is decided by phone alone; the device roles matter only when there is
        // no buyer.
        if (buyer) {
            return buyer->phone == world.staff.kiosk().phone;
        }
        const DemoRole first = world.roles.value(0);
        return first == DemoRole::kiosk || first == DemoRole::kioskPickup;
    }
};

}  // namespace

SalePayer installPaymentRoutes(FakeBackOffice &office, FakeHub &hub, DemoWorld &world, QObject *context,
                               std::optional<std::chrono::milliseconds> customerPays,
                               std::function<void()> kitchenChanged)
{
    // The handlers and the returned payer hold this bare pointer, and the desk goes when `context`
    // is destroyed. After that, neither the office's payment routes nor the payer may be used.
    auto *desk = new PaymentDesk(hub, world, context, office.baseUrl(), customerPays, std::move(kitchenChanged));
    installPaymentLogos(office);
    QObject::connect(context, &QObject::destroyed, [desk] { delete desk; });
    office.on("POST", u"member/sale/create"_s, [desk](const RecordedRequest &r) { return desk->create(r); });
    office.on("POST", u"member/sale/add/items"_s, [desk](const RecordedRequest &r) { return desk->addItems(r); });
    office.on("POST", u"member/sale/pay"_s, [desk](const RecordedRequest &r) { return desk->payRoute(r); });
    // The bank's record of a card terminal's approved sale pays what it charged.
    office.on("POST", u"databank/bt"_s, [desk](const RecordedRequest &r) {
        // The amount comes as text here: "12500" pays 12500. A JSON number would read as an empty
        // string, hence 0, and be refused.
        const QJsonObject body = r.json().toObject();
        return desk->pay(body.value(u"memberSaleId"_s).toString(), body.value(u"paymentType"_s).toInt(),
                         body.value(u"amount"_s).toString().toDouble());
    });
    office.on("GET", u"member/sale/payment/return"_s,
              [desk](const RecordedRequest &r) { return desk->returnPayment(r); });
    office.on("GET", u"member/sale/cancel"_s, [desk](const RecordedRequest &r) {
        // No status is refused here, so a paid sale can be cancelled as well as an open one.
        return desk->change(formValue(r.query, u"id"_s), [](QJsonObject &sale) {
            sale[u"orderStatus"_s] = cancelledStatus;
            // A cancelled table order's lines leave the kitchen's new orders.
            QJsonArray items = sale[u"items"_s].toArray();
            for (qsizetype i = 0; i < items.size(); ++i) {
                QJsonObject item = items.at(i).toObject();
                // Only lines still unpaid or among the kitchen's new orders are cancelled; a line
                // with another status keeps it.
                if (item[u"orderStatus"_s].toInt() == underPayment || item[u"orderStatus"_s].toInt() == paidStatus) {
                    item[u"orderStatus"_s] = cancelledStatus;
                    items.replace(i, item);
                }
            }
            sale[u"items"_s] = items;
            return true;
        });
    });
    office.on("GET", u"member/sale/update/tableNo"_s, [desk](const RecordedRequest &r) {
        const QString tableNo = formValue(r.query, u"tableNo"_s);
        return desk->change(formValue(r.query, u"id"_s), [&tableNo](QJsonObject &sale) {
            sale[u"tableNo"_s] = tableNo;
            return true;
        });
    });
    office.on("PUT", u"member/sale/update/ebarimt/info"_s, [desk](const RecordedRequest &r) {
        const QJsonObject body = r.json().toObject();
        // Stores whom the receipt is for under the sale's own field names. A receipt already made
        // stays as it is until "ebarimt/take/again" makes another.
        return desk->change(body.value(u"id"_s).toString(), [&body](QJsonObject &sale) {
            sale[u"posApiBillType"_s] = body.value(u"type"_s);
            sale[u"posApiCustomerName"_s] = body.value(u"name"_s);
            sale[u"posApiCustomerNo"_s] = body.value(u"no"_s);
            return true;
        });
    });
    office.on("GET", u"member/sale/ebarimt/take/again"_s, [desk](const RecordedRequest &r) {
        return desk->change(formValue(r.query, u"saleId"_s), [](QJsonObject &sale) {
            // Only a paid sale has a receipt to make again; the new one takes the place of the
            // old.
            if (sale[u"orderStatus"_s].toInt() != paidStatus) {
                return false;
            }
            sale[u"posapis"_s] = QJsonArray{PaymentDesk::fiscalReceipt(sale)};
            return true;
        });
    });
    office.on("GET", u"member/sale/employee/code/use"_s, [desk](const RecordedRequest &r) {
        // The demo staff's discount: a tenth of the order.
        const QString saleId = formValue(r.query, u"saleId"_s);
        // The discount is recorded as a payment of type 20, not as a lower price: an order of
        // 25000 gets a payment of 2500. It is a tenth of the whole total, and pay() cuts it to
        // what is open. For an unknown sale it stays 0 and pay() answers with the error.
        double tenth = 0;
        for (const QJsonValue sale : desk->sales()) {
            if (sale[u"id"_s].toString() == saleId) {
                tenth = sale[u"pricePay"_s].toDouble() / 10;
            }
        }
        return desk->pay(saleId, 20, tenth);
    });
    // Accepts the client's log entries and drops them.
    office.on("POST", u"log"_s, FakeResponse::envelope());
    // Gives callers outside the routes the same payment as a request would, and reads success from
    // the "status" of the answer's JSON body.
    return [desk](const QString &saleId, int type, std::optional<double> amount) {
        const FakeResponse answer = desk->pay(saleId, type, amount);
        return QJsonDocument::fromJson(answer.body).object().value(u"status"_s).toBool();
    };
}

}  // namespace sandbox
