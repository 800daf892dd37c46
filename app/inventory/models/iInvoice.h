#pragma once
// A stock document: the material lines that came into a branch (a purchase) or went out of it
// (a sale, a loss). Documents are created and read, never changed.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "inventory/models/parentItem.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// "Орлого", "Зарлага", "Хорогдол" (none reads as a loss, as on the service's own screens).
QString invoiceTypeWord(InvoiceType type);

struct IInvoiceItem : ParentItemModel {
    // The name from "materialName", else "name"; numbers as numbers or their text (any other
    // text reads as none). The balance is not read.
    static Parsed<IInvoiceItem> fromJson(const QJsonObject &json);
    // {"materialId", "materialName", "measure", "qty", "price" (0.0 when none), "size", "color"}
    OrderedJson toCreateJson() const;
};

struct IInvoice {
    std::optional<QString> oid;
    std::optional<QString> masterId;
    std::optional<QString> branchId;
    std::optional<QString> code;
    std::optional<InvoiceType> type;
    std::optional<QString> note;
    std::optional<QString> memberId;
    std::optional<QDateTime> date;
    std::optional<QList<IInvoiceItem>> items;  // none only in a document built here without lines

    // "items" absent reads as an empty list.
    static Parsed<IInvoice> fromJson(const QJsonObject &json);
    static Parsed<QList<IInvoice>> fromJsonList(const QJsonValue &list);
    static Parsed<QList<IInvoiceItem>> fromJsonListItems(const QJsonValue &list);
    // {"masterId", "branchId", "memberId", "type", "note", "items"}; no id, number or date.
    OrderedJson toCreateJson() const;

    static QCoro::Task<MyResult> createInvoice(const IInvoice &invoice, const QString &masterId,
                                               const QString &branchId);
    // The documents of one kind (1, 2 or 3) in the period; no branch: "null".
    static QCoro::Task<MyResult> getInvoices(const QString &masterId, const std::optional<QString> &branchId,
                                             int type, const QDateTime &start, const QDateTime &end);
};
