#pragma once
// The receipt payload: what the local service prints a sale's fiscal receipt from. One
// `PrintData` with its fiscal receipts (`SalePosAPIs`), each with its item lines
// (`SalePosAPIItems`). The service reads the JSON byte for byte: keys in this order, every key
// present, reals always with a fraction, Cyrillic as UTF-8 characters.

#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct MemberSale;

struct SalePosAPIItems {
    QString itemName;
    qint64 qty = 0;
    double price = 0;
    double tax = 0;
    double taxPrice = 0;
    std::optional<QString> parentId;
    std::optional<QString> setId;

    OrderedJson toMap() const;
};

struct SalePosAPIs {
    QList<SalePosAPIItems> salePosAPIItems;
    QString billNumber;
    QString lotteryNumber;
    double lotteryPrice = 0;
    QString qRData;

    OrderedJson toMap() const;
    static OrderedJson toMapItems(const QList<SalePosAPIItems> &items);
};

struct PrintData {
    QList<SalePosAPIs> salePosAPIs;
    QString code;
    bool isNoVat = false;  // read by the receipt layout only; the service gets a header
    QString printerName = QStringLiteral("Pos80");  // likewise
    QString dayNo;
    QString name;
    QString address;
    std::optional<QString> date;
    QString number;
    QString cashierName;
    QString tableNumber;
    QString customerCode;
    QString customerName;
    QString billCustomerType;
    bool isHasLottery = false;
    double totalPrice = 0;
    double totalDiscount = 0;
    double totalDiscountCard = 0;
    double totalDiscountCardSave = 0;
    double totalNetPrice = 0;
    double totalCityTax = 0;
    double totalTax = 0;
    double totalPaidAmount = 0;
    double totalCashAmount = 0;
    double totalNonCashAmount = 0;
    double totalTaxPrice = 0;
    double totalChange = 0;
    int printCount = 0;

    // The payload of a sale's receipt. Fails, and nothing may be sent, when the sale has no
    // table number, its fiscal receipt's amount, VAT or city tax is not a number text, or a
    // total is not a finite number.
    static Parsed<PrintData> fromSale(const MemberSale &sale);

    OrderedJson toMap() const;
    static OrderedJson toMapItems(const QList<SalePosAPIs> &blocks);
    // The compact JSON text; fails on a real that JSON cannot hold.
    Parsed<QByteArray> toJson() const;
};
