// A sale is known by its lines among the unpaid sales it joins (a table's open sales, or the
// sales of the day that the device's account made: there an order is its own sale, with exactly
// its lines, numbers and e-receipt choice). The others are known on their sale as it
// was read just before they went: lines added by new lines of the sale, sales joined by the
// first sale holding more lines, a payment by a new payment of its kind, a payment undone by
// the sale no longer holding it, a return by the lines it names having more returned. A second
// round of the same drinks or a second instalment of the same amount looks like the first; so
// these read the sale before each send.

#include "models/creating/creatingTables.h"

#include "models/memberSale.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Enough of a busy day's newest sales to hold one made a moment ago.
constexpr int listedSales = 50;
// The back office keeps amounts to the tugrik.
constexpr double sameAmount = 1;

std::optional<MemberSale> listedSale(const QJsonValue &json)
{
    Parsed<MemberSale> sale = MemberSale::fromJson(json.toObject());
    return sale ? std::optional(std::move(sale).value()) : std::nullopt;
}

std::optional<MemberSale> readSale(const MyResult &result)
{
    Parsed<std::optional<MemberSale>> sale = dataToMemberSale(result);
    return sale && *sale ? std::optional(std::move(**sale)) : std::nullopt;
}

// Whether `lines` hold, for each line sent, a line of its own of the same product and quantity.
bool holdsLines(QList<MemberSaleItem> lines, const QJsonArray &sent)
{
    if (sent.isEmpty()) {
        return false;
    }
    for (const QJsonValue &line : sent) {
        const auto same = std::find_if(lines.begin(), lines.end(), [&line](const MemberSaleItem &held) {
            return held.productId == line[u"productId"_s].toString() && held.qty == line[u"qty"_s].toDouble();
        });
        if (same == lines.end()) {
            return false;
        }
        lines.erase(same);
    }
    return true;
}

// The ids of a sale's lines or payments, to tell the new ones.
template <typename T>
QSet<QString> idsOf(const QList<T> &records)
{
    QSet<QString> ids;
    for (const T &record : records) {
        ids.insert(record.id);
    }
    return ids;
}

// A change known on its sale, read just before the change goes and again when it is looked for:
// the sale as it is now is what the change made when `made` sees the change between the two.
using SaleChanged = std::function<bool(const MemberSale &now, const MemberSale &before)>;

CreatedLookUp saleLookUp(const QString &saleId, SaleChanged made)
{
    return {.scope = saleId,
            .load = [saleId] { return MemberSale::requestGet(saleId); },
            .find = [made = std::move(made)](const MyResult &now, const MyResult &before) -> std::optional<QJsonValue> {
                const std::optional<MemberSale> sale = readSale(now);
                const std::optional<MemberSale> earlier = readSale(before);
                if (sale && earlier && made(*sale, *earlier)) {
                    return now.dataValue();
                }
                return std::nullopt;
            },
            .readsBefore = true};
}

// The e-receipt choice an order was sent with.
struct EbarimtChoice {
    int billType = 0;
    QString customerNo;

    bool operator==(const EbarimtChoice &) const = default;
};

EbarimtChoice ebarimtOf(const MemberSale &sale)
{
    return {.billType = enumIndex(sale.posApiBillType), .customerNo = sale.posApiCustomerNo.value_or(QString()).trimmed()};
}

// The sale a create made: one of the create's branch, kind and table that nobody has paid or
// cancelled yet. At a table, whose sale the table tells, it holds the lines sent (a waiter may
// have added more since); any other order is its own sale: exactly the lines sent, the same
// customer number (none is none) and the same e-receipt choice.
struct SaleSent {
    QString branchId;
    int orderType = 0;
    QString tableNo;
    bool atTable = false;
    int customerNo = 0;
    EbarimtChoice ebarimt;
    QJsonArray items;

    bool isMadeAs(const MemberSale &sale) const
    {
        const bool unpaid = sale.orderStatus == OrderStatus::pending || sale.orderStatus == OrderStatus::under_payment;
        const bool same = sale.branchId == branchId && enumIndex(sale.orderType) == orderType
            && sale.tableNo.value_or(QString()).trimmed() == tableNo && unpaid && holdsLines(sale.items, items);
        if (atTable || !same) {
            return same;
        }
        return sale.items.size() == items.size() && sale.customerNo.value_or(0) == customerNo
            && ebarimtOf(sale) == ebarimt;
    }
};

// The first such sale listed (the newest: the lists put them first).
std::optional<QJsonValue> saleMade(const SaleSent &sent, const MyResult &now)
{
    for (const QJsonValue &listed : now.dataValue()[u"items"_s].toArray()) {
        if (const std::optional<MemberSale> sale = listedSale(listed); sale && sent.isMadeAs(*sale)) {
            return listed;
        }
    }
    return std::nullopt;
}

// A table's sale is among the branch's open table sales, as the table board lists them; any
// other among the sales of the day that this device's account made. Content tells it: an order
// the same as an unpaid one of the same numbers is that one.
CreatedLookUp saleCreated(const SentCreate &sent)
{
    const QJsonObject body = sent.body.toObject();
    const int orderType = body.value(u"orderType"_s).toInt();
    const bool atTable = orderType == enumIndex(OrderType::vip);
    const SaleSent made{.branchId = body.value(u"branchId"_s).toString(),
                        .orderType = orderType,
                        .tableNo = body.value(u"tableNo"_s).toString().trimmed(),
                        .atTable = atTable,
                        .customerNo = body.value(u"customerNo"_s).toInt(),
                        .ebarimt = {.billType = body.value(u"posApiBillType"_s).toInt(),
                                    .customerNo = body.value(u"posApiCustomerNo"_s).toString().trimmed()},
                        .items = body.value(u"items"_s).toArray()};
    ResultRequest load = [branchId = made.branchId, atTable, type = made.orderType] {
        constexpr int allDays = 0;
        constexpr int today = 1;
        return atTable ? MemberSalesPaging::request(branchId, listedSales, allDays, 1,
                                                    enumIndex(OrderStatus::under_payment), type)
                       : MemberSalesPaging::request(std::nullopt, listedSales, today, 1, 0, type);
    };
    return {.scope = atTable ? tableSaleScope(made.branchId, made.tableNo) : made.branchId,
            .load = std::move(load),
            .find = [made](const MyResult &now, const MyResult &) { return saleMade(made, now); },
            // The payment screen goes on with the sale as the create answers it, not as listed.
            .answer = [](const QJsonValue &found) { return MemberSale::requestGet(found[u"id"_s].toString()); }};
}

QList<MemberSaleItem> linesAdded(const MemberSale &now, const MemberSale &before)
{
    const QSet<QString> earlier = idsOf(before.items);
    QList<MemberSaleItem> added;
    std::copy_if(now.items.cbegin(), now.items.cend(), std::back_inserter(added),
                 [&earlier](const MemberSaleItem &line) { return !earlier.contains(line.id); });
    return added;
}

CreatedLookUp itemsAdded(const SentCreate &sent)
{
    return saleLookUp(sent.queryValue(u"saleId"_s), [items = sent.body.toArray()](const MemberSale &now, const MemberSale &before) {
        return holdsLines(linesAdded(now, before), items);
    });
}

// The later sales' lines join the first sale, at the table asked.
CreatedLookUp salesCombined(const SentCreate &sent)
{
    const QString tableNo = sent.queryValue(u"tableNo"_s);
    return saleLookUp(sent.body[u"saleIds"_s][0].toString(), [tableNo](const MemberSale &now, const MemberSale &before) {
        return now.items.size() > before.items.size() && now.tableNo.value_or(QString()) == tableNo;
    });
}

// A payment of `type` that the sale did not hold before, of about `amount` when it is known (a
// gift card's value and an employee's discount are the back office's to work out).
CreatedLookUp paymentMade(const QString &saleId, int type, std::optional<double> amount)
{
    return saleLookUp(saleId, [type, amount](const MemberSale &now, const MemberSale &before) {
        const QSet<QString> earlier = idsOf(before.payments);
        return std::any_of(now.payments.cbegin(), now.payments.cend(), [&](const MemberSalePayment &payment) {
            return !earlier.contains(payment.id) && payment.paymentType == type
                && (!amount || std::abs(payment.price - *amount) <= sameAmount);
        });
    });
}

CreatedLookUp payMade(const SentCreate &sent)
{
    const QJsonObject body = sent.body.toObject();
    return paymentMade(body.value(u"memberSaleId"_s).toString(), body.value(u"paymentType"_s).toInt(),
                       body.value(u"price"_s).toDouble());
}

// The card terminal's sale, recorded as a payment of the amount it charged.
CreatedLookUp cardSaleRecorded(const SentCreate &sent)
{
    const QJsonObject body = sent.body.toObject();
    bool isNumber = false;
    const double amount = body.value(u"amount"_s).toString().toDouble(&isNumber);
    return paymentMade(body.value(u"memberSaleId"_s).toString(), body.value(u"paymentType"_s).toInt(),
                       isNumber && std::isfinite(amount) ? std::optional(amount) : std::nullopt);
}

double paidOfType(const MemberSale &sale, int type)
{
    double paid = 0;
    for (const MemberSalePayment &payment : sale.payments) {
        paid += payment.paymentType == type ? payment.price : 0;
    }
    return paid;
}

// The payment undone is no longer the sale's, or, where an undo is a payment of its own, what
// the sale holds of its kind fell by its amount.
CreatedLookUp paymentReturned(const SentCreate &sent)
{
    const QString paymentId = sent.queryValue(u"id"_s);
    return saleLookUp(sent.queryValue(u"saleId"_s), [paymentId](const MemberSale &now, const MemberSale &before) {
        const auto byId = [&paymentId](const MemberSalePayment &payment) { return payment.id == paymentId; };
        const auto was = std::find_if(before.payments.cbegin(), before.payments.cend(), byId);
        return std::none_of(now.payments.cbegin(), now.payments.cend(), byId)
            || (was != before.payments.cend()
                && paidOfType(now, was->paymentType) <= paidOfType(before, was->paymentType) - was->price + 0.01);
    });
}

// The lines a return names: one, or each entry of a return of several.
QSet<QString> returnedLines(const SentCreate &sent)
{
    const QJsonObject body = sent.body.toObject();
    QSet<QString> ids;
    if (body.contains(u"saleItemId"_s)) {
        ids.insert(body.value(u"saleItemId"_s).toString());
    }
    for (const QJsonValue &entry : body.value(u"items"_s).toArray()) {
        ids.insert(entry.toObject().value(u"saleItemId"_s).toString());
    }
    return ids;
}

// A line it names (any line when it names none) has more taken back than before.
CreatedLookUp returnCreated(const SentCreate &sent)
{
    return saleLookUp(sent.bodyText(u"saleId"_s), [lines = returnedLines(sent)](const MemberSale &now, const MemberSale &before) {
        const QList<MemberSaleItem> &old = before.items;
        return std::any_of(now.items.cbegin(), now.items.cend(), [&](const MemberSaleItem &line) {
            if (!lines.isEmpty() && !lines.contains(line.id)) {
                return false;
            }
            const auto was = std::find_if(old.cbegin(), old.cend(), [&line](const MemberSaleItem &item) { return item.id == line.id; });
            return was == old.cend() || was->returnedQty != line.returnedQty;
        });
    });
}

}  // namespace

QString tableSaleScope(const QString &branchId, const QString &tableNo)
{
    return branchId + u" table "_s + tableNo.trimmed();
}

CreatingTable saleRoutes()
{
    const QString returns = u"member/sale/item/return"_s;
    return {.creating = {{.route = u"member/sale/create"_s, .lookUp = saleCreated},
                         {.route = u"member/sale/add/items"_s, .lookUp = itemsAdded},
                         {.route = u"member/sale/combine"_s, .lookUp = salesCombined},
                         {.route = u"member/sale/pay"_s, .lookUp = payMade},
                         {.verb = HttpRequestType::get, .route = u"member/sale/giftcard/use"_s,
                          .lookUp = [](const SentCreate &sent) {
                              return paymentMade(sent.queryValue(u"memberSaleId"_s), paymentTypes::giftCard, std::nullopt);
                          }},
                         {.verb = HttpRequestType::get, .route = u"member/sale/employee/code/use"_s,
                          .lookUp = [](const SentCreate &sent) {
                              return paymentMade(sent.queryValue(u"saleId"_s), paymentTypes::employeeCode, std::nullopt);
                          }},
                         // The card is charged already: its record goes even when the sale
                         // cannot be read first.
                         {.route = u"databank/bt"_s, .lookUp = cardSaleRecorded, .goesUnread = true},
                         {.verb = HttpRequestType::get, .route = u"member/sale/payment/return"_s, .lookUp = paymentReturned},
                         {.route = returns, .lookUp = returnCreated},
                         {.route = u"member/sale/item/return/bulk"_s, .lookUp = returnCreated, .kind = returns}},
            // Set a state, not add a record (a kitchen status, a table number, a cancelled
            // sale, the sale's e-receipt issued anew in place of the one it had); a wallet invoice
            // whose answer was lost was never shown, so nobody can pay it; a call to the waiters
            // only rings again.
            .repeatable = {{.route = u"chef/menu/update/status"_s},
                           {.route = u"chef/item/update/status"_s},
                           {.verb = HttpRequestType::get, .route = u"call/waiters"_s},
                           {.route = u"member/sale/tableChange"_s},
                           {.verb = HttpRequestType::get, .route = u"member/sale/update/tableNo"_s},
                           {.verb = HttpRequestType::get, .route = u"member/sale/cancel"_s},
                           {.verb = HttpRequestType::get, .route = u"member/sale/ebarimt/take/again"_s},
                           {.route = u"toki/invoice"_s},
                           {.route = u"hipay/invoice"_s},
                           {.verb = HttpRequestType::get, .route = u"qpay/invoice/create/membersale"_s},
                           {.verb = HttpRequestType::get, .route = u"socialpay/invoice/create/membersale"_s},
                           {.verb = HttpRequestType::get, .route = u"digipay/invoice/create/membersale"_s}}};
}
