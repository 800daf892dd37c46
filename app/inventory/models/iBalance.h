#pragma once
// A branch's balance sheet or stock count: one line per material variant with the stock the
// service holds (`balance`) and the counted quantity (`qty`). A sheet the service has stored is
// a count and has an id; a count is closed once ended.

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

struct IInventoryItem : ParentItemModel {
    // The name from "materialName" only; "size", "balance" and "qty" as JSON numbers or null.
    // The price is not read.
    static Parsed<IInventoryItem> fromJson(const QJsonObject &json);
    // {"oid", "materialId", "materialName", "size", "balance", "qty" (0.0 when none), "measure",
    // "color"}
    OrderedJson toJson() const;
};

struct IInventory {
    std::optional<QString> oid;  // none while not stored
    std::optional<QString> masterId;
    std::optional<QString> branchId;
    std::optional<QString> note;
    std::optional<QString> code;
    std::optional<bool> isClosed;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<QDateTime> createdDate;
    std::optional<QList<IInventoryItem>> items;  // "items" absent reads as none

    static Parsed<IInventory> fromJson(const QJsonObject &json);
    static Parsed<QList<IInventory>> fromJsonList(const QJsonValue &list);
    // {"oid", "startDate", "endDate", "masterId", "branchId", "note", "items"}
    OrderedJson toJson() const;

    bool isStored() const { return oid && !oid->isEmpty(); }

    // The branch's balance sheet (without an id).
    static QCoro::Task<MyResult> getInventory(const QString &masterId, const QString &branchId);
    static QCoro::Task<MyResult> createInventory(const IInventory &inventory, const QString &masterId,
                                                 const QString &branchId);
    // Closes a stored count; a GET that always carries "&branchId=null".
    static QCoro::Task<MyResult> endInventory(const QString &inventoryId, const QString &masterId);
    static QCoro::Task<MyResult> getInventories(const QString &masterId, const std::optional<QString> &branchId,
                                                const QDateTime &start, const QDateTime &end);
};
