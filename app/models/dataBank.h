#pragma once
// One card transaction as the card terminal reports it, the back office's record of an approved
// terminal sale ("databank/bt"), and the check that the terminal's last transaction already
// paid a sale, so that a repeated tap does not charge the card twice.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

struct DatabankPosSale {
    std::optional<QString> dbRefNo;  // after a purchase: the sale number, zero-padded to 12
    std::optional<QString> traceNo;
    std::optional<QString> amount;
    std::optional<QString> responseCode;  // "000": approved
    std::optional<QString> pan;           // masked
    std::optional<QString> authCode;
    std::optional<QString> terminalId;
    std::optional<QString> rrn;
    std::optional<QString> time;
    std::optional<QString> date;
    std::optional<QString> termAppName;
    std::optional<QString> merchantId;
    std::optional<QString> responseMsg;

    // Every value is a text or absent; any other value makes the record unreadable.
    static Parsed<DatabankPosSale> fromJson(const QJsonObject &json);
    OrderedJson toMap(const QString &memberSaleId) const;
    static QCoro::Task<MyResult> requestDtbPos(DatabankPosSale sale, QString memberSaleId);

    bool operator==(const DatabankPosSale &) const = default;
};

// The terminal's last transaction paid sale number `saleNo` for `expected` (within 1).
bool isLastTransactionMatch(const DatabankPosSale &last, const QString &saleNo, double expected);
// Asks the local service for the terminal's last transaction; any failure counts as not paid.
QCoro::Task<bool> recoverLastTransactionKhaan(QString saleNo, double expected);
