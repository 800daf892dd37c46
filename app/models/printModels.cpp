/*
 * Turns a MemberSale into the receipt payload and writes that payload as ordered JSON.
 * PrintData::fromSale takes the customer, fiscal numbers and taxes from the sale's receipt first,
 * because the net price and each line's tax are worked out from those taxes. It then adds the
 * sale's own fields and totals, and puts the item lines into a single SalePosAPIs block. The toMap
 * methods nest in the same way, from PrintData through SalePosAPIs to SalePosAPIItems. A failed
 * step returns a ParseError instead of a half-filled payload.
 */
#include "models/printModels.h"

#include "models/memberSale.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A fiscal amount as the e-receipt system writes it ("80.00"); an empty text is no number.
Parsed<double> receiptAmount(const QString &text, const QString &field)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        // The quoted text is cut to 40 characters so that a long wrong value does not swamp the
        // error message.
        return ParseError{field, u"expected a number text, found \"%1\""_s.arg(text.left(40))};
    }
    return value;
}

// The VAT in a line total: with city tax the total holds 12 % on top of the net, else 10 %.
double lineTaxShare(double priceTotal, double totalCityTax, double totalTax)
{
    // The receipt's two tax totals serve as switches here, and the line's own price gives the
    // amount. With both above zero, a line of 112 gives 112 / 1.12 = 100 net, and a tenth of that
    // is 10 VAT; the 2 of city tax is not part of the result.
    if (totalTax > 0 && totalCityTax > 0) {
        return priceTotal / 1.12 / 10;
    }
    // Without city tax a line of 110 gives 110 / 1.1 = 100 net and again 10 VAT.
    if (totalTax > 0 && totalCityTax == 0) {
        return priceTotal / 1.1 / 10;
    }
    // No VAT on the receipt, or no receipt at all, leaves both totals at 0 and so gives each line
    // a tax of 0.
    return 0;
}

// Cuts a quantity to whole units toward zero: 2.7 becomes 2 and -2.7 becomes -2. The fraction is
// dropped without an error; a value that is not finite or exceeds the 32-bit range fails.
Parsed<qint64> printQuantity(double qty)
{
    const double whole = std::trunc(qty);
    // The check must come before the cast, because converting NaN, infinity or an out-of-range
    // double to an integer is undefined in C++. The limit is 2147483647 in either direction,
    // although the result type is wider.
    if (!std::isfinite(whole) || std::fabs(whole) > double(std::numeric_limits<qint32>::max())) {
        return ParseError{u"qty"_s, u"not a quantity: %1"_s.arg(qty)};
    }
    return static_cast<qint64>(whole);
}

QString printMerchantCode(const MemberSale &sale, const std::optional<MemberSalePosApi> &receipt)
{
    // The seller's tax number comes with the receipt that succeeded, not with a failed try.
    if (receipt) {
        return receipt->merchantId;
    }
    // Without a usable receipt the first entry on the sale stands in, and a sale with no entries
    // gives an empty code.
    return sale.posapis.isEmpty() ? QString() : sale.posapis.first().merchantId;
}

// The total printed is the price paid, except for a vip order still under payment, where the
// lines' priceTotal values are added up instead. Such an order without items totals 0.
double printTotalPrice(const MemberSale &sale)
{
    if (sale.orderType != OrderType::vip || sale.orderStatus != OrderStatus::under_payment) {
        return sale.pricePaid;
    }
    double sum = 0;
    for (const MemberSaleItem &item : sale.items) {
        sum += item.priceTotal;
    }
    return sum;
}

// The receipt's customer, fiscal numbers and taxes; the block keeps its defaults without one.
std::optional<ParseError> fillFromReceipt(PrintData &data, SalePosAPIs &block,
                                          const MemberSalePosApi &receipt)
{
    // The private customer's heading is the default; a customer number on the receipt replaces it
    // with the organisation's heading and fills in code and name. This happens before the amounts
    // are checked, so after an error `data` is partly filled and must be dropped, as fromSale
    // does.
    data.billCustomerType = u"ИРГЭНД ОЧИХ БАРИМТ"_s;
    if (!receipt.customerNo.isEmpty()) {
        data.customerCode = receipt.customerNo;
        data.customerName = receipt.customerName;
        data.billCustomerType = u"БАЙГУУЛЛАГАД ОЧИХ БАРИМТ"_s;
    }
    const Parsed<double> amount = receiptAmount(receipt.amount, u"amount"_s);
    const Parsed<double> cityTax = receiptAmount(receipt.cityTax, u"cityTax"_s);
    const Parsed<double> vat = receiptAmount(receipt.vat, u"vat"_s);
    // All three amounts are checked before one is dereferenced. The first failure in the order
    // amount, cityTax, vat is reported, placed under "posapis" so that the error names where the
    // field sits.
    for (const Parsed<double> *parsed : {&amount, &cityTax, &vat}) {
        if (!*parsed) {
            return parsed->error().under(u"posapis"_s);
        }
    }
    // The fiscal numbers belong to the block, while the two tax totals go to the payload as a
    // whole, where fromSale reads them for the net price and the line taxes.
    block.billNumber = receipt.billId;
    block.lotteryNumber = receipt.lottery;
    block.lotteryPrice = *amount;
    block.qRData = receipt.qrData;
    data.totalCityTax = *cityTax;
    data.totalTax = *vat;
    return std::nullopt;
}

}  // namespace

OrderedJson SalePosAPIItems::toMap() const
{
    return OrderedJson::object({{u"ItemName"_s, itemName},
                                {u"Qty"_s, qty},
                                {u"Price"_s, price},
                                {u"Tax"_s, tax},
                                {u"TaxPrice"_s, taxPrice},
                                {u"ParentId"_s, parentId},
                                {u"SetId"_s, setId}});
}

OrderedJson SalePosAPIs::toMap() const
{
    return OrderedJson::object({{u"BillNumber"_s, billNumber},
                                {u"LotteryNumber"_s, lotteryNumber},
                                {u"LotteryPrice"_s, lotteryPrice},
                                {u"QRData"_s, qRData},
                                {u"SalePosAPIItems"_s, toMapItems(salePosAPIItems)}});
}

OrderedJson SalePosAPIs::toMapItems(const QList<SalePosAPIItems> &items)
{
    return OrderedJson::arrayOf(items, [](const SalePosAPIItems &item) { return item.toMap(); });
}

OrderedJson PrintData::toMap() const
{
    // The bank transaction is written as an explicit null, so its key stays in the output. The
    // fields isNoVat and printerName are deliberately absent from this list; adding them would
    // change the body the service reads.
    return OrderedJson::object({{u"Code"_s, code},
                                {u"Name"_s, name},
                                {u"DayNo"_s, dayNo},
                                {u"Address"_s, address},
                                {u"Date"_s, date},
                                {u"Number"_s, number},
                                {u"CashierName"_s, cashierName},
                                {u"TableNumber"_s, tableNumber},
                                {u"CustomerCode"_s, customerCode},
                                {u"CustomerName"_s, customerName},
                                {u"BillCustomerType"_s, billCustomerType},
                                {u"IsHasLottery"_s, isHasLottery},
                                {u"TotalPrice"_s, totalPrice},
                                {u"TotalDiscount"_s, totalDiscount},
                                {u"TotalDiscountCard"_s, totalDiscountCard},
                                {u"TotalDiscountCardSave"_s, totalDiscountCardSave},
                                {u"TotalNetPrice"_s, totalNetPrice},
                                {u"TotalCityTax"_s, totalCityTax},
                                {u"TotalTax"_s, totalTax},
                                {u"TotalPaidAmount"_s, totalPaidAmount},
                                {u"TotalCashAmount"_s, totalCashAmount},
                                {u"TotalNonCashAmount"_s, totalNonCashAmount},
                                {u"TotalTaxPrice"_s, totalTaxPrice},
                                {u"TotalChange"_s, totalChange},
                                {u"PrintCount"_s, printCount},
                                {u"BankTransaction"_s, nullptr},
                                {u"SalePosAPIs"_s, toMapItems(salePosAPIs)}});
}

OrderedJson PrintData::toMapItems(const QList<SalePosAPIs> &blocks)
{
    return OrderedJson::arrayOf(blocks, [](const SalePosAPIs &block) { return block.toMap(); });
}

Parsed<QByteArray> PrintData::toJson() const
{
    return toMap().toFiniteJson();
}

Parsed<PrintData> PrintData::fromSale(const MemberSale &sale)
{
    PrintData data;
    SalePosAPIs block;
    const std::optional<MemberSalePosApi> receipt = sale.firstPosApi();
    if (receipt) {
        // This has to run before the totals and the item loop below: totalTax and totalCityTax are
        // 0 until it has filled them. A sale without a receipt skips it and goes on with zero
        // taxes and empty fiscal numbers.
        if (std::optional<ParseError> error = fillFromReceipt(data, block, *receipt)) {
            return *error;
        }
    }
    // A missing table number is an error, while an empty one is accepted and replaced by the day's
    // number below. The check also makes the later dereference of tableNo valid.
    if (!sale.tableNo) {
        return ParseError{u"tableNo"_s, u"the sale has no table number"_s};
    }
    data.code = printMerchantCode(sale, receipt);
    if (sale.date) {
        data.date = sale.date->toString(u"yyyy-MM-dd HH:mm:ss"_s);
    }
    data.number = QString::number(sale.no);
    data.cashierName = u"Киоск"_s;
    // Branches that number orders themselves (pickup among them) send an empty table number:
    // the customer waits for the day's number, as the paid view shows it.
    data.tableNumber = sale.tableNo->isEmpty() ? QString::number(sale.dayNo) : *sale.tableNo;
    data.printCount = sale.printCount;
    // One credit payment among several is enough to mark the whole receipt; otherwise the name
    // stays empty.
    const bool onCredit = std::any_of(sale.payments.cbegin(), sale.payments.cend(),
                                      [](const MemberSalePayment &payment) {
                                          return payment.paymentType == paymentTypes::credit;
                                      });
    data.name = onCredit ? u"CREDIT"_s : QString();
    data.totalPrice = printTotalPrice(sale);
    data.totalDiscount = sale.pricePaid - sale.getDiscountedPrice();
    // With a total of 112, VAT of 10 and city tax of 2, the net price is 100.
    data.totalNetPrice = (data.totalPrice - data.totalTax) - data.totalCityTax;
    data.totalPaidAmount = data.totalPrice;
    data.totalCashAmount = sale.cashAmount();
    data.totalNonCashAmount = sale.nonCashAmount();
    data.totalTaxPrice = sale.getDiscountedPrice();
    // Counted by index so that an error can say which line failed: a bad quantity on the third
    // item is reported for "qty" under "[2]" under "items".
    for (int i = 0; i < sale.items.size(); ++i) {
        const MemberSaleItem &item = sale.items.at(i);
        const Parsed<qint64> qty = printQuantity(item.qty);
        if (!qty) {
            return qty.error().under(u"[%1]"_s.arg(i)).under(u"items"_s);
        }
        // The values follow the member order of SalePosAPIItems, since this is aggregate
        // initialisation. Reordering that struct's members would silently swap price, tax and
        // taxPrice, which are all doubles.
        block.salePosAPIItems.append(
            {item.itemName, *qty, item.discountedPrice,
             lineTaxShare(item.priceTotal, data.totalCityTax, data.totalTax), item.priceTotal,
             item.parentId, item.setId});
    }
    // The list holds exactly one block, even without a receipt; the item lines are then still
    // sent, with empty bill, lottery and QR texts.
    data.salePosAPIs = {block};
    // A trial run whose text is thrown away. It makes a total that is not finite fail here, so a
    // caller holding a PrintData from fromSale knows that its numbers can be written.
    if (const Parsed<QByteArray> json = data.toJson(); !json) {
        return json.error();
    }
    return data;
}
