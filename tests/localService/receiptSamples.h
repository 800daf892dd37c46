/*
 * Builds one fixed sale from small helpers and keeps the JSON expected for it next to it.
 * paidSale() puts together two payments, two lines and the receipt; paidSalePayload() is written
 * out by hand and computes nothing from them. A value changed in one therefore has to be changed
 * in the other, or the comparison of sent bytes fails.
 */
#pragma once
// A paid kiosk sale with one successful fiscal receipt, and the exact payload the local service
// must receive for it.

#include "models/memberSale.h"

#include <QByteArray>
#include <QDateTime>

namespace receiptSamples {

// The amounts are texts here but numbers in the payload: "7.14" and "1.43" become TotalTax and
// TotalCityTax, and 80 less both is the TotalNetPrice of 71.43, in floating point
// 71.42999999999999.
inline MemberSalePosApi successfulReceipt()
{
    MemberSalePosApi receipt;
    receipt.success = true;
    receipt.merchantId = QStringLiteral("1234567");
    receipt.billId = QStringLiteral("000123");
    receipt.lottery = QStringLiteral("AB 12345678");
    receipt.amount = QStringLiteral("80.00");
    receipt.qrData = QStringLiteral("QRDATA");
    receipt.vat = QStringLiteral("7.14");
    receipt.cityTax = QStringLiteral("1.43");
    return receipt;
}

inline MemberSaleItem saleLine(const QString &name, double qty, double discountedPrice,
                               double priceTotal, std::optional<QString> parentId)
{
    MemberSaleItem item;
    item.itemName = name;
    item.qty = qty;
    item.discountedPrice = discountedPrice;
    item.priceTotal = priceTotal;
    item.parentId = std::move(parentId);
    item.setId = QStringLiteral("s1");
    return item;
}

inline MemberSalePayment salePayment(int paymentType, double price)
{
    MemberSalePayment payment;
    payment.paymentType = paymentType;
    payment.price = price;
    return payment;
}

inline MemberSale paidSale()
{
    MemberSale sale;
    sale.id = QStringLiteral("sale-457");
    sale.no = 457;
    sale.tableNo = QStringLiteral("12");
    sale.date = QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9));
    sale.printCount = 1;
    sale.orderStatus = OrderStatus::paid;
    sale.pricePaid = 80.0;
    // The 50 of type 10 is expected as TotalCashAmount and the 30 of type 24 as
    // TotalNonCashAmount; together they make the 80 paid.
    sale.payments = {salePayment(10, 50.0), salePayment(24, 30.0)};
    sale.posapis = {successfulReceipt()};
    // The quantity 2.7 is expected as 2 in the payload, cut and not rounded. The line total stays
    // the 80 given here; it is not worked out from quantity and price.
    sale.items = {saleLine(QStringLiteral("Цай"), 2.7, 40.0, 80.0, std::nullopt),
                  saleLine(QStringLiteral("Сүү"), 1.0, 0.0, 0.0, QStringLiteral("p1"))};
    return sale;
}

inline QByteArray paidSalePayload()
{
    // Compared as bytes, so the order of the keys, "80.0" with its decimal and every digit of a
    // fraction count, not just the values.
    return QStringLiteral(
               R"({"Code":"1234567","Name":"","DayNo":"","Address":"","Date":"2025-03-07 14:05:09","Number":"457","CashierName":"Киоск","TableNumber":"12","CustomerCode":"","CustomerName":"","BillCustomerType":"ИРГЭНД ОЧИХ БАРИМТ","IsHasLottery":false,"TotalPrice":80.0,"TotalDiscount":0.0,"TotalDiscountCard":0.0,"TotalDiscountCardSave":0.0,"TotalNetPrice":71.42999999999999,"TotalCityTax":1.43,"TotalTax":7.14,"TotalPaidAmount":80.0,"TotalCashAmount":50.0,"TotalNonCashAmount":30.0,"TotalTaxPrice":80.0,"TotalChange":0.0,"PrintCount":1,"BankTransaction":null,"SalePosAPIs":[{"BillNumber":"000123","LotteryNumber":"AB 12345678","LotteryPrice":80.0,"QRData":"QRDATA","SalePosAPIItems":[{"ItemName":"Цай","Qty":2,"Price":40.0,"Tax":7.1428571428571415,"TaxPrice":80.0,"ParentId":null,"SetId":"s1"},{"ItemName":"Сүү","Qty":1,"Price":0.0,"Tax":0.0,"TaxPrice":0.0,"ParentId":"p1","SetId":"s1"}]}]})")
        .toUtf8();
}

}  // namespace receiptSamples
