/*
 * Turns the JSON of a receipt back into PrintData and draws that into PNG files. readPrintPayload
 * reads the top level and hands each entry of "SalePosAPIs" to payloadBlock, which hands each of
 * its items to payloadItem; saveReceiptPictures then lets renderReceiptPages draw the result. Only
 * the outermost shape is checked: a key that is missing or has another type reads as empty text,
 * zero or false.
 */
#include "printedReceipt.h"

#include "models/receiptLayout.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// Keeps a missing or null value apart from an empty text: null gives nullopt, "" gives a string
// that is set but empty.
std::optional<QString> optionalText(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

SalePosAPIItems payloadItem(const QJsonObject &item)
{
    return {.itemName = item.value(u"ItemName"_s).toString(),
            .qty = item.value(u"Qty"_s).toInteger(),
            .price = item.value(u"Price"_s).toDouble(),
            .tax = item.value(u"Tax"_s).toDouble(),
            .taxPrice = item.value(u"TaxPrice"_s).toDouble(),
            .parentId = optionalText(item.value(u"ParentId"_s)),
            .setId = optionalText(item.value(u"SetId"_s))};
}

SalePosAPIs payloadBlock(const QJsonObject &block)
{
    SalePosAPIs read{.salePosAPIItems = {},
                     .billNumber = block.value(u"BillNumber"_s).toString(),
                     .lotteryNumber = block.value(u"LotteryNumber"_s).toString(),
                     .lotteryPrice = block.value(u"LotteryPrice"_s).toDouble(),
                     .qRData = block.value(u"QRData"_s).toString()};
    for (const QJsonValue &item : block.value(u"SalePosAPIItems"_s).toArray()) {
        read.salePosAPIItems.append(payloadItem(item.toObject()));
    }
    return read;
}

}  // namespace

Parsed<PrintData> readPrintPayload(const QByteArray &json, const QByteArray &printerName, const QByteArray &noVat)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Catches text that does not parse, for which fromJson returns a null document, as well as
    // valid JSON whose root is an array.
    if (!document.isObject()) {
        return ParseError{QString(), u"the receipt is not a JSON object: "_s + error.errorString()};
    }
    const QJsonObject o = document.object();
    // A misspelt key is not reported by these two helpers; it just yields empty text or 0.
    const auto text = [&o](const char16_t *key) { return o.value(QString::fromUtf16(key)).toString(); };
    const auto number = [&o](const char16_t *key) { return o.value(QString::fromUtf16(key)).toDouble(); };
    PrintData data;
    for (const QJsonValue &block : o.value(u"SalePosAPIs"_s).toArray()) {
        data.salePosAPIs.append(payloadBlock(block.toObject()));
    }
    data.code = text(u"Code");
    // Only the exact bytes "true" count; "True", "1" or a missing header give false.
    data.isNoVat = noVat == "true";
    // A request without a printer name still gets one, so the field is never empty for that
    // reason.
    data.printerName = printerName.isEmpty() ? u"Pos80"_s : QString::fromUtf8(printerName);
    data.dayNo = text(u"DayNo");
    data.name = text(u"Name");
    data.address = text(u"Address");
    data.date = optionalText(o.value(u"Date"_s));
    data.number = text(u"Number");
    data.cashierName = text(u"CashierName");
    data.tableNumber = text(u"TableNumber");
    data.customerCode = text(u"CustomerCode");
    data.customerName = text(u"CustomerName");
    data.billCustomerType = text(u"BillCustomerType");
    data.isHasLottery = o.value(u"IsHasLottery"_s).toBool();
    data.totalPrice = number(u"TotalPrice");
    data.totalDiscount = number(u"TotalDiscount");
    data.totalDiscountCard = number(u"TotalDiscountCard");
    data.totalDiscountCardSave = number(u"TotalDiscountCardSave");
    data.totalNetPrice = number(u"TotalNetPrice");
    data.totalCityTax = number(u"TotalCityTax");
    data.totalTax = number(u"TotalTax");
    data.totalPaidAmount = number(u"TotalPaidAmount");
    data.totalCashAmount = number(u"TotalCashAmount");
    data.totalNonCashAmount = number(u"TotalNonCashAmount");
    data.totalTaxPrice = number(u"TotalTaxPrice");
    data.totalChange = number(u"TotalChange");
    data.printCount = o.value(u"PrintCount"_s).toInt();
    return data;
}

QString saveReceiptPictures(const PrintData &data, const QString &base)
{
    const Parsed<QList<QImage>> pages = renderReceiptPages(data);
    if (!pages) {
        return pages.error().message();
    }
    for (qsizetype i = 0; i < pages->size(); ++i) {
        // The first page has no number and the second is 2: index 0 gives "<base>.png", index 1
        // gives "<base>-2.png".
        const QString path = base + (i == 0 ? u".png"_s : u"-%1.png"_s.arg(i + 1));
        // Stops at the first page that cannot be written; the pages saved before it stay on disk.
        // The folder in `base` has to exist, as save does not create it.
        if (!pages->at(i).save(path)) {
            return u"cannot write "_s + path;
        }
    }
    return {};
}

}  // namespace kelmtest
