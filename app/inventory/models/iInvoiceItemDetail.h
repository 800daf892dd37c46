#pragma once
// One movement of a material, as its history lists it: a line of a stock document with the
// document's kind, date, note and author.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct IInvoiceItemDetail {
    std::optional<QString> name;
    std::optional<QString> note;
    std::optional<QString> color;
    std::optional<QString> memberName;
    std::optional<double> size;
    std::optional<double> qty;
    InvoiceType type = InvoiceType::none;  // must be present
    std::optional<QDateTime> date;

    static Parsed<IInvoiceItemDetail> fromJson(const QJsonObject &json);
    static Parsed<QList<IInvoiceItemDetail>> fromJsonList(const QJsonValue &list);

    // A material's (and variant's) movements in a branch over a period. A missing colour or
    // size is sent empty; a size goes in its number form ("2.0").
    static QCoro::Task<MyResult> getInvoiceItemDetails(const QString &masterId, const QString &branchId,
                                                       const QString &materialId, const std::optional<QString> &color,
                                                       std::optional<double> size, const QDateTime &start,
                                                       const QDateTime &end);
};
