// Sales, their lines and payments as the devices make them in the demo restaurant.

#include "sandbox/creatingSample.h"
#include "demoId.h"
#include "demoWorld.h"

#include "models/dataBank.h"
#include "models/giftcard.h"
#include "models/memberSale.h"

#include <QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;
using sandboxtest::addCreatingSample;

namespace {

// The paid demo sale that takes lines back, as the manager's detail shows it.
MemberSale paidSale()
{
    // The id is worked out by demoId from the sale's number, so nothing has to be searched for.
    const MyResult read = QCoro::waitFor(MemberSale::requestGet(sandbox::demoId(u"sale"_s, u"206"_s)));
    Parsed<std::optional<MemberSale>> sale = dataToMemberSale(read);
    // Both layers are checked: the answer may fail to parse, or parse and hold no sale. Either
    // gives a sale without lines, which the return samples test for.
    return sale && *sale ? **sale : MemberSale();
}

// A dine-in order of two portions of the demo product (at table `tableNo` when it is a table's),
// as the cart sends it.
MemberSale order(sandbox::Sandbox &sandbox, OrderType type, const QString &tableNo = {})
{
    const sandbox::DemoWorld &world = sandbox.world();
    // Found by name; id and price come from the catalogue, so the order follows whatever the demo
    // world holds.
    const QJsonObject product = world.catalogue.product(u"Бууз"_s);
    MemberSaleItem line;
    line.productId = product.value(u"id"_s).toString();
    line.price = product.value(u"price"_s).toDouble();
    // Equal to the price, so the line carries no discount.
    line.discountedPrice = line.price;
    line.qty = 2;
    MemberSale sale;
    sale.branchId = world.business.dineIn.value(u"id"_s).toString();
    sale.orderType = type;
    // No table is sent as an unset value, not as an empty string.
    sale.tableNo = tableNo.isEmpty() ? std::nullopt : std::optional(tableNo);
    sale.items = {line};
    return sale;
}

// The order made at the back office, as it answered; empty when it was not.
MemberSale made(const MemberSale &order)
{
    // Waits for the create, since the samples that use it need the id the back office gives. A
    // failed create ends as a sale with an empty id, which callers test before going on.
    Parsed<std::optional<MemberSale>> sale = dataToMemberSale(QCoro::waitFor(MemberSale::requestCreate(order)));
    return sale && *sale ? **sale : MemberSale();
}

// A kiosk's order paid by the customer.
const bool saleCreate = addCreatingSample({.route = u"member/sale/create"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    // The order is built once, while `make` runs, and kept in the lambda, so sending it again
    // repeats the same sale.
    return [sale = order(sandbox, OrderType::restaurant)] { return MemberSale::requestCreate(sale); };
}});

// The table's next round: the same dishes again.
const bool itemsAdd = addCreatingSample({.route = u"member/sale/add/items"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    // The table's first round is really created, as lines can only be added to a sale that exists.
    const MemberSale table = made(order(sandbox, OrderType::vip, u"21"_s));
    if (table.id.isEmpty()) {
        return {};
    }
    // The lines are those the back office answered with, not the ones the cart built.
    return [saleId = table.id, lines = table.items] { return MemberSale::requestAddSaleItems(saleId, lines); };
}});

// Two separate table sales are created first, and combining needs the ids of both. The request
// names table 22, the first one's, for the result.
const bool tablesCombine = addCreatingSample({.route = u"member/sale/combine"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    const MemberSale first = made(order(sandbox, OrderType::vip, u"22"_s));
    const MemberSale second = made(order(sandbox, OrderType::vip, u"23"_s));
    if (first.id.isEmpty() || second.id.isEmpty()) {
        return {};
    }
    return [ids = QStringList{first.id, second.id}] { return MemberSale::requestCombine(ids, u"22"_s); };
}});

// A first instalment in cash.
const bool salePay = addCreatingSample({.route = u"member/sale/pay"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    const MemberSale sale = made(order(sandbox, OrderType::restaurant));
    if (sale.id.isEmpty()) {
        return {};
    }
    // Half of pricePay as the back office answered it, so 20000 to pay gives an instalment of
    // 10000 and leaves the sale partly unpaid.
    const OrderedJson body = MemberSale::toMapPay(sale.id, sale.branchId, paymentTypes::cash, sale.pricePay / 2);
    return [body] { return MemberSale::requestPay(body); };
}});

// The verb is set because this route is a GET; left out, the sample would be registered as a POST.
// The sale is created first so that the card has something unpaid to be used on.
const bool giftCardUse = addCreatingSample({.verb = HttpRequestType::get, .route = u"member/sale/giftcard/use"_s,
                                            .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    const MemberSale sale = made(order(sandbox, OrderType::restaurant));
    if (sale.id.isEmpty()) {
        return {};
    }
    return [saleId = sale.id] { return Giftcard::requestUse(u"A1B2C3"_s, saleId); };
}});

// Also a GET that changes the sale. It makes a sale of its own, so the discount does not meet the
// one paymentReturn applies with the same code.
const bool employeeCodeUse = addCreatingSample({.verb = HttpRequestType::get, .route = u"member/sale/employee/code/use"_s,
                                                .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    const MemberSale sale = made(order(sandbox, OrderType::restaurant));
    if (sale.id.isEmpty()) {
        return {};
    }
    return [saleId = sale.id] { return MemberSale::requestUseEmployeeCode(saleId, u"88000004"_s); };
}});

// The card terminal's approved sale of the whole order.
const bool cardSaleRecord = addCreatingSample({.route = u"databank/bt"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    const MemberSale sale = made(order(sandbox, OrderType::restaurant));
    if (sale.id.isEmpty()) {
        return {};
    }
    DatabankPosSale card;
    // The amount is text with two decimals: 25000 becomes "25000.00".
    card.amount = QString::number(sale.pricePay, 'f', 2);
    card.responseCode = u"000"_s;
    card.traceNo = u"000731"_s;
    card.terminalId = u"12345678"_s;
    return [card, saleId = sale.id] { return DatabankPosSale::requestDtbPos(card, saleId); };
}});

// The employee's discount taken back.
const bool paymentReturn = addCreatingSample({.verb = HttpRequestType::get, .route = u"member/sale/payment/return"_s,
                                              .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    const MemberSale sale = made(order(sandbox, OrderType::restaurant));
    // The discount must have been accepted, because it is the payment that this sample takes back.
    if (sale.id.isEmpty() || !QCoro::waitFor(MemberSale::requestUseEmployeeCode(sale.id, u"88000004"_s)).status) {
        return {};
    }
    // Read again, as the sale in hand was answered before the discount and does not hold its
    // payment or that payment's id.
    const Parsed<std::optional<MemberSale>> discounted = dataToMemberSale(QCoro::waitFor(MemberSale::requestGet(sale.id)));
    if (!discounted || !*discounted || (*discounted)->payments.isEmpty()) {
        return {};
    }
    return [paymentId = (*discounted)->payments.first().id, saleId = sale.id] {
        return MemberSalePayment::requestReturn(paymentId, saleId);
    };
}});

// One portion of the first line is returned. A sale that could not be read has no lines either, so
// the one check covers both cases.
const bool lineReturn = addCreatingSample({.route = u"member/sale/item/return"_s, .make = [](sandbox::Sandbox &) -> ResultRequest {
    const MemberSale sale = paidSale();
    if (sale.items.isEmpty()) {
        return {};
    }
    return [line = sale.items.first()] { return MemberSaleItem::requestReturn(line, 1, std::nullopt, u"хүйтэн"_s); };
}});

const bool bulkReturn = addCreatingSample({.route = u"member/sale/item/return/bulk"_s, .make = [](sandbox::Sandbox &) -> ResultRequest {
    const MemberSale sale = paidSale();
    // A line with something left to take back (a return made a negative line of its own).
    const auto left = std::find_if(sale.items.crbegin(), sale.items.crend(),
                                   [](const MemberSaleItem &line) { return line.qty + line.returnedQty >= 1; });
    // The search runs from the last line backwards and adds returnedQty, which counts returns as
    // negative. Quantity 2 with -1 returned leaves 1 and is taken; 2 with -2 leaves 0 and is
    // skipped, as is a line of -1.
    if (left == sale.items.crend()) {
        return {};
    }
    // The bulk route takes a list of entries, here a single one for one portion. The sale's id
    // goes beside it, and the reason appears both on the entry and on the whole return.
    const OrderedJson entries = OrderedJson::array(
        {OrderedJson::object({{u"saleItemId"_s, left->id}, {u"qty"_s, 1}, {u"note"_s, u"хүйтэн"_s}})});
    return [saleId = sale.id, entries] { return MemberSaleItem::requestReturnBulk(saleId, u"хүйтэн"_s, entries, std::nullopt); };
}});

}  // namespace
