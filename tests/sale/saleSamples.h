/*
 * Builds the JSON a test hands to a reader, and turns what the reader gives back into text that a
 * table row can compare. Each builder returns a fresh object, so changing one leaves the others
 * alone. The sale nests the line, payment, method, receipt and voucher samples, and shared ids
 * such as sale-1 and branch-1 tie them together. Variants come from with(), whose calls can be
 * nested to change several keys, and absent is the value that makes it drop a key.
 */
#pragma once
// Well-formed answers of the back office for the sale records, as the tests' starting points:
// each table row changes one key of a sample and says what the reading must give.

#include "core/parsed.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace saleSamples {

// Price 1500 times qty 2 gives the priceTotal of 3000, which is also the price of sale(); change
// them together. The null keys are present on purpose, which is not the same as leaving them out.
inline QJsonObject line()
{
    return {{"id", "line-1"},
            {"memberSaleId", "sale-1"},
            {"date", "2024-05-01T10:15:00"},
            {"productId", "product-1"},
            {"itemName", "Бууз"},
            {"imageUrl", "https://img/1.png"},
            {"groupId", "group-1"},
            {"price", 1500.0},
            {"discountPercent", 0.0},
            {"discountedPrice", 1500.0},
            {"qty", 2.0},
            {"priceTotal", 3000.0},
            {"orderStatus", 5},
            {"toTake", false},
            {"returnedQty", 0.0},
            {"parentId", QJsonValue::Null},
            {"setId", "set-1"},
            {"subSetId", QJsonValue::Null},
            {"branchId", "branch-1"},
            {"memberSaleNo", 12},
            {"itemNote", QJsonValue::Null},
            {"groupName", "Хоол"},
            {"isSendNotification", true},
            {"floorNo", 1}};
}

// The default price of 500 equals the pricePaid of sale(). The id is fixed, so several payments in
// one list share it unless with() changes it.
inline QJsonObject payment(int paymentType = 10, double price = 500.0)
{
    return {{"id", "payment-1"},
            {"price", price},
            {"date", "2024-05-01T10:20:00"},
            {"paymentType", paymentType},
            {"paymentTypeName", "Бэлэн"},
            {"memberSaleId", "sale-1"},
            {"branchId", "branch-1"},
            {"memberSaleNo", 12},
            {"giftCardId", QJsonValue::Null},
            {"qpayInvoiceId", QJsonValue::Null},
            {"socialPayInvoiceId", QJsonValue::Null}};
}

inline QJsonObject paymentMethod()
{
    return {{"id", "method-1"},
            {"paymentType", 12},
            {"name", "QPay"},
            {"imgUrl", QJsonValue::Null},
            {"note", ""}};
}

// Amount, vat and cityTax are texts here, while the money in the other samples is numeric.
inline QJsonObject posApi(bool success = true)
{
    return {{"amount", "3000.00"},
            {"lottery", "AB 12345678"},
            {"qrData", "1234567890"},
            {"billType", "1"},
            {"customerNo", ""},
            {"customerName", ""},
            {"billId", "000000001"},
            {"merchantId", "5000001"},
            {"vat", "272.73"},
            {"cityTax", "27.27"},
            {"date", "2024-05-01 10:21:00"},
            {"success", success},
            {"isReturned", false}};
}

inline QJsonObject voucher()
{
    return {{"id", "voucher-1"},
            {"masterId", "master-1"},
            {"branchId", "branch-1"},
            {"phone", "99112233"},
            {"promoCode", "SPRING"},
            {"imageUrl", ""},
            {"date", "2024-05-01T00:00:00"},
            {"endDate", "2024-06-01T00:00:00"},
            {"percent", 10.0},
            {"status", 0}};
}

// The sums agree: price 3000 plus priceService 100 is pricePay 3100, and pricePaid 500 is the one
// nested payment. The voucher's 10 percent isn't applied, as voucherPercent is 0.
inline QJsonObject sale()
{
    return {{"id", "sale-1"},
            {"no", 12},
            {"dayNo", 3},
            {"tableNo", "7"},
            {"customerNo", 42},
            {"saleDeviceType", 0},
            {"printCount", 1},
            {"masterName", "Kelm"},
            {"masterLogoUrl", QJsonValue::Null},
            {"branchId", "branch-1"},
            {"branchName", "Төв"},
            {"memberAddressName", QJsonValue::Null},
            {"date", "2024-05-01T10:15:00"},
            {"arrivalTime", "12:30:00"},
            {"orderType", 1},
            {"price", 3000.0},
            {"priceService", 100.0},
            {"voucherPercent", 0.0},
            {"pricePay", 3100.0},
            {"pricePaid", 500.0},
            {"orderStatus", 4},
            {"isPrint", true},
            {"posApiBillType", 2},
            {"posApiCustomerName", "Компани ХХК"},
            {"posApiCustomerNo", "1234567"},
            {"latitude", "47.9"},
            {"longitude", "106.9"},
            {"bankAccountNo", QJsonValue::Null},
            {"items", QJsonArray{line()}},
            {"paymentMethods", QJsonArray{paymentMethod()}},
            {"payments", QJsonArray{payment()}},
            {"posapis", QJsonArray{posApi()}},
            {"memberId", QJsonValue::Null},
            {"memberAddress", QJsonValue::Null},
            {"serviceEmployeeId", QJsonValue::Null},
            {"contactName", QJsonValue::Null},
            {"contactPhone", QJsonValue::Null},
            {"voucherId", QJsonValue::Null},
            {"voucher", voucher()}};
}

// `object` with `key` set to `value`, or without `key` when `value` is undefined.
inline QJsonObject with(QJsonObject object, const QString &key, const QJsonValue &value)
{
    // Only undefined removes the key; null goes to the other branch and stays in the object as an
    // explicit null. The object is a copy, so the caller's sample is unchanged.
    if (value.isUndefined()) {
        object.remove(key);
    } else {
        object.insert(key, value);
    }
    return object;
}

// Undefined has to be named, because a default-constructed QJsonValue is null.
inline const QJsonValue absent = QJsonValue(QJsonValue::Undefined);

// "ok", or the failure's message: what a table compares.
template <typename T>
QString outcome(const Parsed<T> &parsed)
{
    // A success says nothing of the values read, so a test that cares about them formats them
    // itself.
    return parsed ? QStringLiteral("ok") : parsed.error().message();
}

// An optional text as a table compares it.
inline QString optionalText(const std::optional<QString> &text)
{
    // An empty text stays empty, so a missing one can still be told from it.
    return text ? *text : QStringLiteral("none");
}

}  // namespace saleSamples
