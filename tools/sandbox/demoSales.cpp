/*
 * Builds the demo sales as JSON from short plans that name products, quantities, a status and a
 * time. Each public function that makes sales sets up plans and passes them to SaleWriter, which
 * looks up products and option prices in the catalogue, so the catalogue must have its products
 * and links first. The sale number feeds the ids and the receipt serial, which is why the
 * functions use separate ranges: 101 to 106 for today, 201 to 207 for tables and served orders,
 * and from 1001 for the history. Returns are applied afterwards to the finished JSON.
 */
#include "demoSales.h"

#include "business.h"
#include "demoCatalogue.h"
#include "demoId.h"
#include "paymentLogos.h"

#include "support/fakeSaleReturns.h"

#include <QHash>
#include <QJsonObject>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

// Indexes of the program's enums.
enum OrderTypeIndex { restaurant = 1, delivery = 2, pickup = 3, vip = 4 };
// The enums are unscoped so that their values turn into the JSON's numbers without a cast;
// changing a value changes the data.
enum OrderStatusIndex { pending = 1, underPayment = 4, paid = 5, ready = 6, completed = 7 };
enum PaymentTypeIndex { card = 9, cash = 10, qpay = 12 };

struct Line {
    // Left implicit so that the plans can write a line as a name with an optional quantity and
    // parent.
    Line(const QString &product, double qty = 1, const std::optional<QString> &parent = std::nullopt)
        : product(product), qty(qty), parent(parent)
    {
    }

    QString product;  // a product's name
    double qty;
    std::optional<QString> parent;  // the product name of the line this option belongs to
};

// One sale in short form. The payment type matters only for a settled status, since other sales
// get no payment entry.
struct SalePlan {
    int no;
    int minutesAgo;
    OrderTypeIndex orderType;
    std::optional<QString> tableNo;
    OrderStatusIndex status;
    PaymentTypeIndex payment;
    QList<Line> lines;
};

// Turns plans into full sale objects for one branch and one point in time. Business and catalogue
// are held by reference and must outlive the writer, while the time and the branch are its own
// copies.
class SaleWriter {
public:
    SaleWriter(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now)
        : business(business), catalogue(catalogue), now(now), branch(business.dineIn)
    {
    }
    SaleWriter(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now, QJsonObject branch)
        : business(business), catalogue(catalogue), now(now), branch(std::move(branch))
    {
    }

    // Makes the item lines first, because their sum gives the total, then the payment, then the
    // sale around them, and last the receipt, which is read from the finished sale.
    QJsonObject write(const SalePlan &plan) const
    {
        const QString id = demoId(u"sale"_s, QString::number(plan.no));
        const QDateTime date = now.addSecs(-60 * plan.minutesAgo);
        const QString setId = demoId(u"set"_s, id);
        QJsonArray items;
        QHash<QString, QString> lineIds;
        double total = 0;
        for (const Line &line : plan.lines) {
            const QJsonObject product = catalogue.product(line.product);
            // The line id comes from the sale and the product name, so a product may appear only
            // once in a plan; a second line would get the same id.
            const QString lineId = demoId(u"saleItem"_s, id + u'/' + line.product);
            // Filled while the lines are walked, so a parent has to stand before its options in
            // the plan; otherwise the option's parentId would be an empty string.
            lineIds.insert(line.product, lineId);
            // A product and its options share the sale's one set id. In sale 102 the burger set,
            // the fries and the cola all carry it, while the lines of sale 101 have null.
            const bool inSet = line.parent || hasOptions(plan, line.product);
            // A line with a parent costs what the link says, not the product's own price, and is
            // added on top of the parent's price.
            const double price = line.parent ? optionPrice(*line.parent, product) : product[u"price"_s].toDouble();
            total += price * line.qty;
            items.append(QJsonObject{
                {u"id"_s, lineId},
                {u"memberSaleId"_s, id},
                {u"date"_s, date.toString(Qt::ISODate)},
                {u"productId"_s, product[u"id"_s]},
                {u"itemName"_s, product[u"name"_s]},
                {u"imageUrl"_s, product[u"imageUrl"_s]},
                {u"groupId"_s, product[u"groupId"_s].toString()},
                {u"price"_s, price},
                {u"discountPercent"_s, 0.0},
                {u"discountedPrice"_s, price},
                {u"qty"_s, line.qty},
                {u"priceTotal"_s, price * line.qty},
                {u"orderStatus"_s, plan.status},
                {u"toTake"_s, plan.orderType == pickup},
                {u"returnedQty"_s, 0.0},
                {u"parentId"_s, line.parent ? QJsonValue(lineIds.value(*line.parent)) : QJsonValue::Null},
                {u"setId"_s, inSet ? QJsonValue(setId) : QJsonValue::Null},
                {u"subSetId"_s, QJsonValue::Null},
                {u"branchId"_s, branchId()},
                {u"memberSaleNo"_s, plan.no},
                {u"itemNote"_s, QJsonValue::Null},
                {u"groupName"_s, product[u"groupName"_s].toString()},
                {u"isSendNotification"_s, false},
                {u"floorNo"_s, 1},
            });
        }
        // Decides everything that depends on money received: the payment entry, the paid amount,
        // the print marks and the receipt. Pending and underPayment sales have nothing paid at
        // all.
        const bool settled = plan.status == paid || plan.status == ready || plan.status == completed;
        QJsonArray payments;
        if (settled) {
            payments.append(QJsonObject{
                {u"id"_s, demoId(u"payment"_s, id)},
                {u"price"_s, total},
                {u"date"_s, date.addSecs(90).toString(Qt::ISODate)},
                {u"paymentType"_s, plan.payment},
                {u"paymentTypeName"_s, paymentName(plan.payment)},
                {u"memberSaleId"_s, id},
                {u"branchId"_s, branchId()},
                {u"memberSaleNo"_s, plan.no},
                {u"giftCardId"_s, QJsonValue::Null},
                {u"qpayInvoiceId"_s, QJsonValue::Null},
                {u"socialPayInvoiceId"_s, QJsonValue::Null},
            });
        }
        QJsonObject sale{
            {u"id"_s, id},
            {u"no"_s, plan.no},
            {u"dayNo"_s, plan.no},
            {u"tableNo"_s, plan.tableNo ? QJsonValue(*plan.tableNo) : QJsonValue::Null},
            {u"customerNo"_s, QJsonValue::Null},
            {u"saleDeviceType"_s, 1},
            {u"printCount"_s, settled ? 1 : 0},
            {u"masterName"_s, business.name},
            {u"masterLogoUrl"_s, QJsonValue::Null},
            {u"branchId"_s, branchId()},
            {u"branchName"_s, branch[u"name"_s]},
            {u"memberAddressName"_s, QJsonValue::Null},
            {u"date"_s, date.toString(Qt::ISODate)},
            {u"arrivalTime"_s, u"00:00:00"_s},
            {u"orderType"_s, plan.orderType},
            {u"price"_s, total},
            {u"priceService"_s, 0.0},
            {u"voucherPercent"_s, 0.0},
            {u"pricePay"_s, total},
            {u"pricePaid"_s, settled ? total : 0.0},
            {u"orderStatus"_s, plan.status},
            {u"isPrint"_s, settled},
            {u"posApiBillType"_s, 1},
            {u"posApiCustomerName"_s, QJsonValue::Null},
            {u"posApiCustomerNo"_s, QJsonValue::Null},
            {u"latitude"_s, u"47.918873"_s},
            {u"longitude"_s, u"106.917570"_s},
            {u"bankAccountNo"_s, QJsonValue::Null},
            {u"items"_s, items},
            {u"paymentMethods"_s, QJsonArray()},
            {u"payments"_s, payments},
            {u"posapis"_s, QJsonArray()},
        };
        if (settled) {
            // The receipt reads the amount and the customer fields from the sale, so the sale must
            // be complete here. The serial differs for each number: sale 101 gets 31415926 + 101 *
            // 1117 = 31528743. The receipt has the same time as the payment, 90 seconds after the
            // sale.
            sale[u"posapis"_s] = QJsonArray{demoFiscalReceipt(sale, 31415926u + quint32(plan.no) * 1117u, date.addSecs(90))};
        }
        return sale;
    }

private:
    QString branchId() const { return branch[u"id"_s].toString(); }

    // Tells whether another line names this product as its parent. A line without a parent never
    // matches, since an empty optional is not equal to any string.
    static bool hasOptions(const SalePlan &plan, const QString &product)
    {
        return std::any_of(plan.lines.cbegin(), plan.lines.cend(),
                           [&product](const Line &line) { return line.parent == product; });
    }

    // An option costs what its link to the parent says.
    double optionPrice(const QString &parent, const QJsonObject &option) const
    {
        const QString parentId = catalogue.product(parent)[u"id"_s].toString();
        for (const QJsonValue link : catalogue.subProducts.value(parentId)) {
            if (link[u"subProductId"_s].toString() == option[u"id"_s].toString()) {
                return link[u"price"_s].toDouble();
            }
        }
        // Without a link between the two products the option counts as free.
        return 0.0;
    }

    static QString paymentName(PaymentTypeIndex type)
    {
        switch (type) {
        case card:
            return u"Карт"_s;
        case qpay:
            return u"QPay"_s;
        case cash:
            // Cash leaves the switch and takes the name returned below it.
            break;
        }
        return u"Бэлэн мөнгө"_s;
    }

    const Business &business;
    const DemoCatalogue &catalogue;
    const QDateTime now;
    const QJsonObject branch;
};

}  // namespace

// Returns the current time, but never earlier than 04:00 today. The oldest sale of demoSales lies
// 190 minutes back, so even just after midnight it falls at 00:50 and still belongs to today.
QDateTime todaysDemoClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime earliest(now.date(), QTime(4, 0));
    return std::max(now, earliest);
}

// Today's sales, oldest first, covering settled and pending ones, both order types and three ways
// to pay. Sale 102 shows a set with options.
QJsonArray demoSales(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now)
{
    const QList<SalePlan> specs = {
        {101, 190, restaurant, u"4"_s, completed, cash, {{u"Бууз"_s, 2}, {u"Сүүтэй цай"_s, 2}}},
        {102, 150, pickup, std::nullopt, completed, qpay,
         {{u"Бургер сет"_s}, {u"Шарсан төмс"_s, 1, u"Бургер сет"_s}, {u"Кока-Кола"_s, 1, u"Бургер сет"_s}}},
        {103, 95, restaurant, u"7"_s, completed, card,
         {{u"Пепперони"_s}, {u"Цезарь салат"_s}, {u"Нимбэгний ундаа"_s, 2}}},
        {104, 40, restaurant, u"12"_s, paid, card, {{u"Хорхог"_s}, {u"Айраг"_s, 3}, {u"Боорцог"_s}}},
        {105, 12, pickup, std::nullopt, ready, qpay, {{u"Капучино"_s}, {u"Чийзкейк"_s}}},
        {106, 3, restaurant, u"2"_s, pending, cash, {{u"Хуушуур"_s, 3}, {u"Хонины шөл"_s}}},
    };
    const SaleWriter writer(business, catalogue, now);
    QJsonArray sales;
    for (const SalePlan &plan : specs) {
        sales.append(writer.write(plan));
    }
    return sales;
}

}  // namespace sandbox

namespace sandbox {

// Makes a single order paid by card at the given time. The number picks the table and the dishes:
// 107 gives table 1 + 107 % 12 = 12 and round 107 % 4 = 3, the pizza with the salad. It must not
// be negative, as it would then index outside the rounds, and it should be new, as the ids are
// made from it.
QJsonObject demoPaidOrder(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now, int no)
{
    const QList<QList<Line>> rounds = {
        {{u"Бууз"_s, 3}, {u"Сүүтэй цай"_s}},
        {{u"Бургер сет"_s}, {u"Шарсан төмс"_s, 1, u"Бургер сет"_s}, {u"Кока-Кола"_s, 1, u"Бургер сет"_s}},
        {{u"Хуушуур"_s, 2}, {u"Айраг"_s}},
        {{u"Пепперони"_s}, {u"Цезарь салат"_s}},
    };
    const SalePlan plan{no, 0, restaurant, QString::number(1 + no % 12), paid, card,
                        rounds.at(no % rounds.size())};
    return SaleWriter(business, catalogue, now).write(plan);
}

}  // namespace sandbox

namespace sandbox {

// Writes the 30 days before today for both branches. Today itself is left out, so the result can
// stand beside demoSales without overlap. Everything is worked out from the date and a running
// number, with no random values, so the same day gives the same history.
QJsonArray demoSalesHistory(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now)
{
    const QList<QList<Line>> rounds = {
        {{u"Бууз"_s, 4}, {u"Сүүтэй цай"_s, 2}},
        {{u"Бургер сет"_s}, {u"Шарсан төмс"_s, 1, u"Бургер сет"_s}, {u"Кока-Кола"_s, 1, u"Бургер сет"_s}},
        {{u"Хуушуур"_s, 3}, {u"Айраг"_s, 2}},
        {{u"Пепперони"_s}, {u"Цезарь салат"_s}, {u"Нимбэгний ундаа"_s, 2}},
        {{u"Капучино"_s, 2}, {u"Чийзкейк"_s}},
        {{u"Хорхог"_s}, {u"Боорцог"_s, 2}},
        {{u"Хонины шөл"_s, 2}, {u"Бууз"_s, 6}},
    };
    const PaymentTypeIndex payments[] = {cash, card, qpay, card};
    QJsonArray sales;
    int no = 1000;
    const QDate today = now.date();
    for (int daysAgo = 30; daysAgo >= 1; --daysAgo) {
        const QDate day = today.addDays(-daysAgo);
        const QList<QJsonObject> branches{business.dineIn, business.pickup};
        for (int b = 0; b < branches.size(); ++b) {
            // Between three and seven sales a day, more at the dine-in branch, spread over the day.
            const int count = 3 + (day.day() * 7 + b * 3) % 5 - b;
            // On the first of a month the dine-in branch gets 3 + 7 % 5 = 5 sales and the pickup
            // branch 3 + 10 % 5 - 1 = 2.
            for (int i = 0; i < count; ++i) {
                ++no;
                // The hour goes up in steps of two from 10 to 20, and a seventh sale wraps round
                // to 11. As the branches also follow one another, the sales of one day are not in
                // order of time.
                const QDateTime at(day, QTime(10 + (i * 2) % 11, (i * 17 + b * 11) % 60));
                // The plan's age is 0 because the writer below is given the sale's own time as its
                // clock.
                const SalePlan plan{no, 0, b == 0 ? restaurant : pickup,
                                    b == 0 ? std::optional<QString>(QString::number(1 + no % 12)) : std::nullopt,
                                    completed, payments[(no + b) % 4], rounds.at((no + day.day()) % rounds.size())};
                QJsonObject sale = SaleWriter(business, catalogue, at, branches.at(b)).write(plan);
                // Now and then a line came back, as a return does it.
                if (no % 9 == 0) {
                    // A copy taken before the return changes the sale, so the id and the price per
                    // piece are those of the original line.
                    const QJsonObject first = sale[u"items"_s].toArray().at(0).toObject();
                    kelmtest::applyLineReturn(sale, first[u"id"_s].toString(), 1);
                    // One piece came back, so the price of one piece is settled, half an hour
                    // after the sale. The first such sale is 1008.
                    settleReturn(sale, first[u"discountedPrice"_s].toDouble(), at.addSecs(1800));
                }
                sales.append(sale);
            }
        }
    }
    return sales;
}

}  // namespace sandbox

namespace sandbox {

namespace {

// Writes the plans with the dine-in branch, which the writer takes when none is given. The writer
// leaves the address null, so deliveries get theirs here.
QJsonArray writeSales(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now,
                      const QList<SalePlan> &plans)
{
    const SaleWriter writer(business, catalogue, now);
    QJsonArray sales;
    for (const SalePlan &plan : plans) {
        QJsonObject sale = writer.write(plan);
        if (plan.orderType == delivery) {
            sale[u"memberAddressName"_s] = u"Сүхбаатар дүүрэг, 1-р хороо, Энхтайваны өргөн чөлөө 12"_s;
        }
        sales.append(sale);
    }
    return sales;
}

}  // namespace

// Orders at tables that are still open: their status is not a settled one, so they have no
// payments or receipt and a paid amount of 0. The payment types in these plans have no effect.
QJsonArray demoTableSales(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now)
{
    return writeSales(business, catalogue, now, {
        {201, 55, vip, u"3"_s, underPayment, cash, {{u"Хорхог"_s}, {u"Айраг"_s, 2}}},
        {202, 42, vip, u"5"_s, underPayment, cash, {{u"Бууз"_s, 4}, {u"Сүүтэй цай"_s, 2}}},
        {203, 30, vip, u"9"_s, underPayment, card, {{u"Пепперони"_s}, {u"Нимбэгний ундаа"_s, 2}}},
        {204, 18, vip, u"11"_s, underPayment, card, {{u"Хуушуур"_s, 3}, {u"Хонины шөл"_s, 2}}},
        {205, 7, vip, u"14"_s, underPayment, qpay, {{u"Цезарь салат"_s}, {u"Капучино"_s, 2}}},
    });
}

// Orders already paid, so they come with a payment and a receipt; the second is a delivery and
// gets an address.
QJsonArray demoServedSales(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now)
{
    return writeSales(business, catalogue, now, {
        {206, 70, vip, u"6"_s, paid, card, {{u"Бууз"_s, 2}, {u"Айраг"_s}}},
        {207, 25, delivery, u"2"_s, paid, qpay, {{u"Пепперони"_s}, {u"Кока-Кола"_s, 2}}},
    });
}

// Lowers the sale's totals by the returned amount and pays back what is then paid too much. With
// 20000 paid and 5000 returned, the price becomes 15000, a payment of -5000 is added and the paid
// amount becomes 15000. The caller marks the returned line itself.
void settleReturn(QJsonObject &sale, double returned, const QDateTime &at)
{
    sale[u"price"_s] = sale[u"price"_s].toDouble() - returned;
    sale[u"pricePay"_s] = sale[u"pricePay"_s].toDouble() - returned;
    // Must follow the lowering of pricePay above, as the refund is what was paid beyond the new
    // amount.
    const double refund = sale[u"pricePaid"_s].toDouble() - sale[u"pricePay"_s].toDouble();
    QJsonArray payments = sale[u"payments"_s].toArray();
    // A sale not yet paid owes less but gets no money back, so only its totals change.
    if (refund <= 0 || payments.isEmpty()) {
        return;
    }
    const int type = payments.first()[u"paymentType"_s].toInt();
    const QString saleId = sale[u"id"_s].toString();
    // The refund goes back the way the first payment came. The number of payments so far makes its
    // id differ from those of earlier refunds: first 1, then 2.
    payments.append(QJsonObject{{u"id"_s, saleId + u"-refund-"_s + QString::number(payments.size())},
                                {u"price"_s, -refund}, {u"date"_s, at.toString(u"yyyy-MM-ddTHH:mm:ss"_s)},
                                {u"paymentType"_s, type}, {u"paymentTypeName"_s, paymentTypeName(type)},
                                {u"memberSaleId"_s, saleId}, {u"memberSaleNo"_s, sale[u"no"_s]}});
    // The array was a copy, so it has to be put back into the sale.
    sale[u"payments"_s] = payments;
    sale[u"pricePaid"_s] = sale[u"pricePay"_s];
}

// Builds a receipt from the sale's amount and customer fields. Bill type 2 marks a company, which
// gets an empty lottery field and receipt type 3; other sales get a lottery text made from the
// serial. Amounts are strings with two decimals. The tax is the part contained in a price that
// includes 10 percent, so 11000 gives 11000 / 11 = "1000.00".
QJsonObject demoFiscalReceipt(const QJsonObject &sale, quint32 serial, const QDateTime &at)
{
    const double amount = sale[u"pricePay"_s].toDouble();
    const bool company = sale[u"posApiBillType"_s].toInt() == 2;
    const QString digits = QString::number(serial);
    const auto decimal = [](double value) { return QString::number(value, 'f', 2); };
    return {{u"amount"_s, decimal(amount)},
            {u"lottery"_s, company ? u""_s : u"KL "_s + digits},
            {u"qrData"_s, u"5943"_s + digits + QString::number(serial + 100000000u)},
            {u"billType"_s, company ? u"3"_s : u"1"_s},
            {u"customerNo"_s, sale[u"posApiCustomerNo"_s].toString()},
            {u"customerName"_s, sale[u"posApiCustomerName"_s].toString()},
            {u"billId"_s, u"0300"_s + digits},
            {u"merchantId"_s, u"5317878"_s},
            {u"vat"_s, decimal(amount / 11)},
            {u"cityTax"_s, decimal(0.0)},
            {u"date"_s, at.toString(u"yyyy-MM-dd HH:mm:ss"_s)},
            {u"success"_s, true},
            {u"isReturned"_s, false}};
}

}  // namespace sandbox
