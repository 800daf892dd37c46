/*
 * Reads sales with their items, payments and fiscal receipts from the server's answers, answers
 * questions about them, and sends the changes made to them. MemberSale::fromJson reads one sale
 * with its nested lists, and MemberSalesPaging reads a page of such sales. Sums, receipt state and
 * printing rights are worked out from those lists and the status at each call, with no result
 * kept, so they are as fresh as the record itself. The request methods leave the record as it is:
 * to see the effect of a payment, return or cancellation the caller has to read the sale again.
 */
#include "models/memberSale.h"

#include "core/json.h"
#include "core/jsonParallel.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/apiRequest.h"
#include "models/durationJson.h"
#include "models/voucher.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The delivery point travels as decimal text ("47.918814770915816"), never as a number.
std::optional<double> readDecimalText(json::Reader &r, const char *key, const QString &fallback)
{
    // An absent coordinate takes the fallback text and then goes through the same conversion as a
    // sent one.
    const QString text = r.defaulted<QString>(key, fallback);
    // Also false when an earlier field of the same object has failed. The conversion is then
    // skipped and no second failure is added.
    if (!r.ok()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        r.fail(key, u"expected a decimal number text, found \"%1\""_s.arg(text.left(40)));
        return std::nullopt;
    }
    return value;
}

// Adds the prices of the payments whose kind passes the test. No payments, or none that pass, give
// 0.
template <typename Keep>
double sumOfPayments(const QList<MemberSalePayment> &payments, Keep keep)
{
    double sum = 0.0;
    for (const MemberSalePayment &payment : payments) {
        if (keep(payment.paymentType)) {
            sum += payment.price;
        }
    }
    return sum;
}

// The states in which a sale counts as paid for. A returned or cancelled sale does not, even if
// money was once received for it.
bool isSettled(OrderStatus status)
{
    return status == OrderStatus::paid || status == OrderStatus::ready
        || status == OrderStatus::completed;
}

}  // namespace

// A failed read does not stop the function: r holds the failure and finish decides between the
// item and the error. One unreadable required field therefore costs the whole item.
Parsed<MemberSaleItem> MemberSaleItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    MemberSaleItem item;
    item.id = r.required<QString>("id");
    item.memberSaleId = r.required<QString>("memberSaleId");
    item.date = r.nullable<QDateTime>("date");
    item.productId = r.required<QString>("productId");
    item.itemName = r.required<QString>("itemName");
    item.imageUrl = r.nullable<QString>("imageUrl");
    // An absent group becomes the empty text, while the nullable fields keep the difference
    // between absent and empty.
    item.groupId = r.defaulted<QString>("groupId", QString());
    item.price = r.required<double>("price");
    item.discountPercent = r.required<double>("discountPercent");
    item.discountedPrice = r.required<double>("discountedPrice");
    item.qty = r.required<double>("qty");
    item.priceTotal = r.required<double>("priceTotal");
    item.orderStatus = r.required<OrderStatus>("orderStatus");
    item.toTake = r.required<bool>("toTake");
    item.returnedQty = r.required<double>("returnedQty");
    item.parentId = r.nullable<QString>("parentId");
    item.setId = r.nullable<QString>("setId");
    item.subSetId = r.nullable<QString>("subSetId");
    // The results from here on are dropped. The calls remain as checks: an item without a branch
    // id or sale number, or with a wrong type in one of these fields, is refused.
    r.required<QString>("branchId");
    r.required<int>("memberSaleNo");
    r.nullable<QString>("itemNote");
    r.defaulted<QString>("groupName", QString());
    r.required<bool>("isSendNotification");
    r.required<int>("floorNo");
    return r.finish(std::move(item));
}

// The enum value's own name is the translation key, so renaming a value also needs its key renamed
// in the translations.
QString MemberSaleItem::statusName() const
{
    return Lang::get(enumName(orderStatus));
}

// The two quantities are added, so returns count against the line as negative numbers: 3 and -1
// leave 2 and a return is offered, 3 and -3 leave 0 and it is not. Outside the manager mode the
// answer is false.
bool MemberSaleItem::isCanReturn() const
{
    return Utils::appMode() == AppMode::manager && orderStatus != OrderStatus::returned
        && qty + returnedQty > 0;
}

// The qty argument hides the member of the same name: what is sent is the amount to return, not
// the amount sold.
OrderedJson MemberSaleItem::toReturnMap(int qty, const QString &note,
                                        const std::optional<QString> &branchId) const
{
    OrderedJson body = OrderedJson::object(
        {{u"saleId"_s, memberSaleId}, {u"saleItemId"_s, id}, {u"qty"_s, qty}, {u"note"_s, note}});
    // The key is left out for an absent or empty branch, so the server never receives an empty
    // branch id.
    if (branchId && !branchId->isEmpty()) {
        body.insert(u"branchId"_s, *branchId);
    }
    return body;
}

// A plain function that passes on the request's task, not a coroutine: the body is built during
// the call, and the item is not read afterwards.
QCoro::Task<MyResult> MemberSaleItem::requestReturn(const MemberSaleItem &item, int qty,
                                                    const std::optional<QString> &branchId,
                                                    const QString &note)
{
    return Utils::request(utils::myUrl(u"member/sale/item/return"_s), HttpRequestType::post,
                          item.toReturnMap(qty, note, branchId));
}

// Returns several lines of one sale with a single note. The sale and the note stand once at the
// top, and the caller builds the items list.
QCoro::Task<MyResult> MemberSaleItem::requestReturnBulk(const QString &saleId, const QString &note,
                                                        const OrderedJson &items,
                                                        const std::optional<QString> &branchId)
{
    OrderedJson body =
        OrderedJson::object({{u"saleId"_s, saleId}, {u"note"_s, note}, {u"items"_s, items}});
    if (branchId && !branchId->isEmpty()) {
        body.insert(u"branchId"_s, *branchId);
    }
    return Utils::request(utils::myUrl(u"member/sale/item/return/bulk"_s), HttpRequestType::post,
                          body);
}

Parsed<MemberSalePayment> MemberSalePayment::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    MemberSalePayment payment;
    payment.id = r.required<QString>("id");
    payment.price = r.required<double>("price");
    payment.date = r.nullable<QDateTime>("date");
    // Kept as a plain number rather than an enum, so a payment of a kind this program does not
    // know can still be read and added up.
    payment.paymentType = r.required<int>("paymentType");
    payment.paymentTypeName = r.defaulted<QString>("paymentTypeName", QString());
    r.required<QString>("memberSaleId");
    r.nullable<QString>("branchId");
    r.required<int>("memberSaleNo");
    r.nullable<QString>("giftCardId");
    r.nullable<QString>("qpayInvoiceId");
    r.nullable<QString>("socialPayInvoiceId");
    return r.finish(std::move(payment));
}

QCoro::Task<MyResult> MemberSalePayment::requestReturn(const QString &paymentId,
                                                       const QString &saleId)
{
    return Utils::requestChange(
        utils::myUrl(u"member/sale/payment/return"_s,
                     apiRequest::query({{u"id"_s, paymentId}, {u"saleId"_s, saleId}})));
}

Parsed<MemberSalePaymentMethod> MemberSalePaymentMethod::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    MemberSalePaymentMethod method;
    method.id = r.required<QString>("id");
    method.paymentType = r.required<int>("paymentType");
    method.name = r.required<QString>("name");
    method.imgUrl = r.nullable<QString>("imgUrl");
    r.required<QString>("note");
    return r.finish(std::move(method));
}

// Matches by kind and not by the method's id, so several payments of one kind add up: 2000 and
// 3000 give 5000. The list should be that of the sale the method belongs to.
double MemberSalePaymentMethod::pricePaid(const QList<MemberSalePayment> &payments) const
{
    return sumOfPayments(payments, [this](int type) { return type == paymentType; });
}

Parsed<MemberSalePosApi> MemberSalePosApi::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    MemberSalePosApi receipt;
    // For an unsuccessful receipt the other fields are not read, because the required ones below
    // would fail it and with it the whole sale. What results is an empty receipt with success
    // false, which firstPosApi passes over.
    if (!r.required<bool>("success")) {
        return r.finish(MemberSalePosApi());
    }
    receipt.success = true;
    // The amount and the taxes are kept as the texts the server sent, so they are shown without
    // any rounding here.
    receipt.amount = r.required<QString>("amount");
    receipt.lottery = r.defaulted<QString>("lottery", QString());
    receipt.qrData = r.defaulted<QString>("qrData", QString());
    receipt.billType = r.required<QString>("billType");
    receipt.customerNo = r.defaulted<QString>("customerNo", QString());
    receipt.customerName = r.defaulted<QString>("customerName", QString());
    receipt.billId = r.required<QString>("billId");
    receipt.merchantId = r.required<QString>("merchantId");
    receipt.vat = r.required<QString>("vat");
    receipt.cityTax = r.required<QString>("cityTax");
    receipt.date = r.nullable<QDateTime>("date");
    receipt.isReturned = r.defaulted<bool>("isReturned", false);
    return r.finish(std::move(receipt));
}

// The nested lists are read by their own types, so a failure in one item or payment can fail the
// whole sale.
Parsed<MemberSale> MemberSale::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    MemberSale sale;
    sale.id = r.required<QString>("id");
    sale.no = r.required<int>("no");
    sale.dayNo = r.required<int>("dayNo");
    sale.tableNo = r.nullable<QString>("tableNo");
    sale.customerNo = r.nullable<int>("customerNo");
    sale.saleDeviceType = r.required<int>("saleDeviceType");
    sale.printCount = r.required<int>("printCount");
    sale.masterName = r.nullable<QString>("masterName");
    sale.masterLogoUrl = r.nullable<QString>("masterLogoUrl");
    sale.branchId = r.required<QString>("branchId");
    sale.branchName = r.nullable<QString>("branchName");
    sale.memberAddressName = r.nullable<QString>("memberAddressName");
    sale.date = r.required<QDateTime>("date");
    sale.arrivalTime = json::readDuration(r, "arrivalTime");
    sale.orderType = r.required<OrderType>("orderType");
    sale.price = r.required<double>("price");
    sale.priceService = r.defaulted<double>("priceService", 0.0);
    sale.voucherPercent = r.defaulted<double>("voucherPercent", 0.0);
    sale.pricePay = r.required<double>("pricePay");
    sale.pricePaid = r.required<double>("pricePaid");
    sale.orderStatus = r.required<OrderStatus>("orderStatus");
    sale.isPrint = r.defaulted<bool>("isPrint", false);
    sale.posApiBillType = r.defaulted<EbarimtType>("posApiBillType", EbarimtType::person);
    sale.posApiCustomerName = r.nullable<QString>("posApiCustomerName");
    sale.posApiCustomerNo = r.nullable<QString>("posApiCustomerNo");
    // Without a sent point the sale gets this fixed one, so the coordinates alone do not show
    // whether the customer chose a place. pointSent does.
    sale.latitude = readDecimalText(r, "latitude", u"47.918814770915816"_s);
    sale.longitude = readDecimalText(r, "longitude", u"106.91757972896728"_s);
    // Looks at the raw JSON because the fallback has already filled both coordinates. Both have to
    // be texts: a latitude without a longitude gives false.
    sale.pointSent = json.value(u"latitude"_s).isString() && json.value(u"longitude"_s).isString();
    sale.bankAccountNo = r.nullable<QString>("bankAccountNo");
    // An absent list reads as an empty one. For posapis this matters, since isBuildVat takes an
    // empty list to mean that no receipt has been tried.
    sale.items = r.defaulted<QList<MemberSaleItem>>("items", {});
    sale.paymentMethods = r.defaulted<QList<MemberSalePaymentMethod>>("paymentMethods", {});
    sale.payments = r.defaulted<QList<MemberSalePayment>>("payments", {});
    sale.posapis = r.defaulted<QList<MemberSalePosApi>>("posapis", {});
    // Checked for their type only and not kept. They may be absent or null.
    for (const char *key : {"memberId", "memberAddress", "serviceEmployeeId", "contactName",
                            "contactPhone", "voucherId"}) {
        r.nullable<QString>(key);
    }
    // The voucher is read in full just to check it. The sale itself keeps only voucherPercent.
    r.nullable<Voucher>("voucher");
    return r.finish(std::move(sale));
}

// Sends what describes the order. The sale's totals, status and payments are left out, so changing
// those in the record has no effect on the server. A missing customer number goes as 0.
OrderedJson MemberSale::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"branchId"_s, branchId},
                                {u"customerNo"_s, customerNo.value_or(0)},
                                {u"tableNo"_s, tableNo},
                                {u"orderType"_s, enumIndex(orderType)},
                                {u"arrivalTime"_s, Utils::durationToString(arrivalTime)},
                                {u"posApiBillType"_s, enumIndex(posApiBillType)},
                                {u"posApiCustomerNo"_s, posApiCustomerNo},
                                {u"posApiCustomerName"_s, posApiCustomerName},
                                {u"items"_s, toMapItems(items)}});
}

// Shared by toMap and requestAddSaleItems, so a change here alters both requests. The name and
// picture are not sent, as productId already identifies the product; parentId, setId and subSetId
// keep the line's place within a set.
OrderedJson MemberSale::toMapItems(const QList<MemberSaleItem> &items)
{
    return OrderedJson::arrayOf(items, [](const MemberSaleItem &item) {
        return OrderedJson::object({{u"productId"_s, item.productId},
                                    {u"price"_s, item.price},
                                    {u"discountPercent"_s, item.discountPercent},
                                    {u"discountedPrice"_s, item.discountedPrice},
                                    {u"qty"_s, item.qty},
                                    {u"toTake"_s, item.toTake},
                                    {u"parentId"_s, item.parentId},
                                    {u"setId"_s, item.setId},
                                    {u"subSetId"_s, item.subSetId}});
    });
}

// Makes a body for requestPay. The amount travels under "price" and the sale under "memberSaleId",
// unlike the "id" or "saleId" of the other requests.
OrderedJson MemberSale::toMapPay(const QString &saleId, const QString &branchId, int paymentType,
                                 double amount)
{
    return OrderedJson::object({{u"memberSaleId"_s, saleId},
                                {u"branchId"_s, branchId},
                                {u"price"_s, amount},
                                {u"paymentType"_s, paymentType}});
}

// The three texts are sent even when they are empty.
OrderedJson MemberSale::toMapUpdateEbarimtInfo(const QString &saleId, int type, const QString &name,
                                               const QString &no, const QString &code)
{
    return OrderedJson::object({
        {u"id"_s, saleId}, {u"type"_s, type}, {u"name"_s, name}, {u"no"_s, no}, {u"code"_s, code}});
}

double MemberSale::cashAmount() const
{
    return sumOfPayments(payments, [](int type) { return type == paymentTypes::cash; });
}

// The exact opposite test of cashAmount, so the two together give the sum of all payments.
// Payments by employee code are part of this one.
double MemberSale::nonCashAmount() const
{
    return sumOfPayments(payments, [](int type) { return type != paymentTypes::cash; });
}

// Worked out from the payments, not from the sale's price or discount fields: 8000 in cash and
// 2000 by employee code give 8000. Before the first payment it is 0.
double MemberSale::getDiscountedPrice() const
{
    return sumOfPayments(payments, [](int type) { return type != paymentTypes::employeeCode; });
}

// All three must hold: the sale is settled, the server marked it for printing, and the program
// runs as a kiosk.
bool MemberSale::isCanPrint() const
{
    return isSettled(orderStatus) && isPrint && Utils::appMode() == AppMode::kiosk;
}

// True for a settled sale with no receipts yet or with at least one successful receipt. If
// receipts exist and every one of them failed, it is false.
bool MemberSale::isBuildVat() const
{
    return isSettled(orderStatus) && (posapis.isEmpty() || isEbarimtCompleted());
}

bool MemberSale::isEbarimtCompleted() const
{
    return firstPosApi().has_value();
}

bool MemberSale::isVipTableUsed(const QString &vipTable, bool hasRoomCharge)
{
    // Without a room charge the table list does not matter, so the current table is not looked up.
    if (vipTable.isEmpty() || !hasRoomCharge) {
        return false;
    }
    const QString table = currentTableNo().trimmed();
    // Whole entries are compared after trimming: with "3, 5,12" table "5" matches, while table "1"
    // does not match "12".
    const QStringList entries = vipTable.split(u',');
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&table](const QString &entry) { return entry.trimmed() == table; });
}

// An empty id means the sale has not been created yet. The order type is then taken from the
// program's current choice and not from the record's own orderType.
bool MemberSale::isNewVip() const
{
    return id.isEmpty() && Utils::orderType() == OrderType::vip;
}

// Gives a copy of the first successful receipt in the server's order; failed attempts before it
// are skipped and later ones are not looked at.
std::optional<MemberSalePosApi> MemberSale::firstPosApi() const
{
    const auto found
        = std::find_if(posapis.cbegin(), posapis.cend(),
                       [](const MemberSalePosApi &receipt) { return receipt.success; });
    if (found == posapis.cend()) {
        return std::nullopt;
    }
    return *found;
}

QString MemberSale::statusName() const
{
    return Lang::get(enumName(orderStatus));
}

QString MemberSale::typeName() const
{
    // There is deliberately no default case, so a compiler can warn when a new order type has no
    // name here. The text after the switch serves none and any value outside the enum.
    switch (orderType) {
    case OrderType::restaurant:
        return Lang::get(u"eat_here"_s);
    case OrderType::delivery:
        return Lang::get(u"delivery"_s);
    case OrderType::pickup:
        return Lang::get(u"pickup"_s);
    case OrderType::vip:
        return Lang::get(u"vip_sale"_s);
    case OrderType::none:
        break;
    }
    return Lang::get(u"none"_s);
}

// States not listed, paid ones among them, get the neutral outline colour. The colours are fetched
// at each call, so a caller has to ask again after a theme change.
QColor MemberSale::statusColor() const
{
    const ColorScheme &colors = Theme::colors();
    switch (orderStatus) {
    case OrderStatus::cancelled:
    case OrderStatus::returned:
        return colors.error;
    case OrderStatus::under_payment:
        return colors.secondary;
    default:
        return colors.outline;
    }
}

// Payments already in the record are not sent along, because toMap leaves them out; they go
// through requestPay.
QCoro::Task<MyResult> MemberSale::requestCreate(const MemberSale &sale)
{
    return Utils::request(utils::myUrl(u"member/sale/create"_s), HttpRequestType::post,
                          sale.toMap());
}

// The body is the bare list of items, so the sale's id has to travel in the query.
QCoro::Task<MyResult> MemberSale::requestAddSaleItems(const QString &saleId,
                                                      const QList<MemberSaleItem> &items)
{
    return Utils::request(
        utils::myUrl(u"member/sale/add/items"_s, apiRequest::query({{u"saleId"_s, saleId}})),
        HttpRequestType::post, toMapItems(items));
}

QCoro::Task<MyResult> MemberSale::requestGet(const QString &saleId)
{
    return Utils::request(
        utils::myUrl(u"member/sale/get"_s, apiRequest::query({{u"id"_s, saleId}})));
}

QCoro::Task<MyResult> MemberSale::requestPay(const OrderedJson &body)
{
    return Utils::request(utils::myUrl(u"member/sale/pay"_s), HttpRequestType::post, body);
}

QCoro::Task<MyResult> MemberSale::requestUseEmployeeCode(const QString &saleId, const QString &code)
{
    return Utils::requestChange(
        utils::myUrl(u"member/sale/employee/code/use"_s,
                     apiRequest::query({{u"saleId"_s, saleId}, {u"code"_s, code}})));
}

QCoro::Task<MyResult> MemberSale::requestCancel(const QString &saleId)
{
    return Utils::requestChange(
        utils::myUrl(u"member/sale/cancel"_s, apiRequest::query({{u"id"_s, saleId}})));
}

// The sales to join are listed in the body, while the table they end up on goes in the query.
QCoro::Task<MyResult> MemberSale::requestCombine(const QStringList &saleIds, const QString &tableNo)
{
    const OrderedJson body = OrderedJson::object(
        {{u"saleIds"_s, OrderedJson::arrayOf(saleIds, [](const QString &id) { return OrderedJson(id); })}});
    return Utils::request(
        utils::myUrl(u"member/sale/combine"_s, apiRequest::query({{u"tableNo"_s, tableNo}})),
        HttpRequestType::post, body);
}

// Names the sale "saleId" and posts without a body. requestUpdateTableNo uses another address and
// names it "id", so the two queries cannot be swapped.
QCoro::Task<MyResult> MemberSale::requestTableChange(const QString &saleId, const QString &tableNo)
{
    return Utils::request(
        utils::myUrl(u"member/sale/tableChange"_s,
                     apiRequest::query({{u"saleId"_s, saleId}, {u"tableNo"_s, tableNo}})),
        HttpRequestType::post);
}

QCoro::Task<MyResult> MemberSale::requestUpdateTableNo(const QString &saleId,
                                                       const QString &tableNo)
{
    return Utils::requestChange(
        utils::myUrl(u"member/sale/update/tableNo"_s,
                     apiRequest::query({{u"id"_s, saleId}, {u"tableNo"_s, tableNo}})));
}

// Sent with PUT, unlike the other requests here that carry a body.
QCoro::Task<MyResult> MemberSale::requestUpdateEbarimtInfo(const QString &saleId, int type,
                                                           const QString &name, const QString &no,
                                                           const QString &code)
{
    const OrderedJson body = toMapUpdateEbarimtInfo(saleId, type, name, no, code);
    return Utils::request(utils::myUrl(u"member/sale/update/ebarimt/info"_s), HttpRequestType::put,
                          body);
}

QCoro::Task<MyResult> MemberSale::requestEbarimtTakeAgain(const QString &saleId)
{
    return Utils::requestChange(utils::myUrl(u"member/sale/ebarimt/take/again"_s,
                                             apiRequest::query({{u"saleId"_s, saleId}})));
}

Parsed<MemberSalesPaging> MemberSalesPaging::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    MemberSalesPaging page;
    page.paging = r.required<Paging>("paging");
    // A long period of a busy branch is thousands of sales: they are read on every processor.
    page.items = r.defaultedWith("items", QList<MemberSale>(), [](const QJsonValue &items) {
        // MemberSale::fromJson runs on several threads at once here, so it and the readers of the
        // nested types must not write to any shared state.
        return json::readListInParallel<MemberSale>(items);
    });
    return r.finish(std::move(page));
}

// The five numbers are always sent, whatever their values. The branch and the search words are
// added only when there is something in them, so a search of spaces alone is the same as no
// search.
QString MemberSalesPaging::query(const std::optional<QString> &branchId, int count, int date,
                                 int page, int status, int type, const QString &search)
{
    QString query = apiRequest::query({{u"page"_s, QString::number(page)},
                                       {u"count"_s, QString::number(count)},
                                       {u"date"_s, QString::number(date)},
                                       {u"status"_s, QString::number(status)},
                                       {u"type"_s, QString::number(type)}});
    if (branchId && !branchId->isEmpty()) {
        // Each call builds a separate piece of the query, so the "&" between the pieces has to be
        // added by hand.
        query += u'&' + apiRequest::query({{u"branchId"_s, *branchId}});
    }
    // Trimmed before the test and before sending: " 12 " searches for "12".
    if (const QString words = search.trimmed(); !words.isEmpty()) {
        query += u'&' + apiRequest::query({{u"search"_s, words}});
    }
    return query;
}

QCoro::Task<MyResult> MemberSalesPaging::request(const std::optional<QString> &branchId, int count,
                                                 int date, int page, int status, int type,
                                                 const QString &search)
{
    return Utils::request(utils::myUrl(u"member/sales/paging"_s,
                                       query(branchId, count, date, page, status, type, search)));
}

// The result has two layers to check: whether the answer could be read, and whether it held a sale
// at all.
Parsed<std::optional<MemberSale>> dataToMemberSale(const MyResult &result)
{
    return result.dataToOptional<MemberSale>();
}

Parsed<MemberSalesPaging> dataToMemberSalesPaging(const MyResult &result)
{
    return result.dataToObject<MemberSalesPaging>();
}
