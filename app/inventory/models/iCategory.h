#pragma once
// A category of the shared material catalogue, inside a group; `masterCategoryId` is the id of
// the business's link to it, none while the business does not use it.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct ICategory {
    QString oid;
    std::optional<QString> groupId;
    std::optional<QString> masterCategoryId;
    std::optional<QString> name;

    static Parsed<ICategory> fromJson(const QJsonObject &json);
    // Null or absent gives an empty list.
    static Parsed<QList<ICategory>> fromListJson(const QJsonValue &list);
    // {"oid" (null when empty), "groupId", "name"}
    OrderedJson toJson() const;
    static OrderedJson requestAddListParams(const QList<ICategory> &categories);

    // Takes the categories into use in the business's group (`masterGroupId`, its link).
    static QCoro::Task<MyResult> addCategoryToMaster(const QString &masterGroupId, const QList<ICategory> &categories);
    static QCoro::Task<MyResult> deleteCategoryFromMaster(const QString &masterCategoryId);

    bool operator==(const ICategory &) const = default;
};
