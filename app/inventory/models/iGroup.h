#pragma once
// A group of the shared material catalogue with its categories. `masterGroupId` is the id of
// the business's link to the group, none while the business does not use it.

#include "core/myResult.h"
#include "core/parsed.h"
#include "inventory/models/iCategory.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct IGroup {
    std::optional<QString> oid;
    std::optional<QString> masterGroupId;
    std::optional<QString> name;
    QList<ICategory> categories;

    static Parsed<IGroup> fromJson(const QJsonObject &json);
    // Null or absent gives an empty list.
    static Parsed<QList<IGroup>> fromListJson(const QJsonValue &list);

    QString id() const { return oid.value_or(QString()); }

    // The groups the business uses, with the categories it uses in each.
    static QCoro::Task<MyResult> getGroups(const QString &masterId);
    // Every group of the shared catalogue with all its categories.
    static QCoro::Task<MyResult> getAllGroups();
    // A list whose first element is the group as the business uses it.
    static QCoro::Task<MyResult> getGroup(const QString &masterId, const QString &groupId);
    static QCoro::Task<MyResult> addGroupToMaster(const QString &masterId, const QString &groupId);
    static QCoro::Task<MyResult> removeGroupFromMaster(const QString &masterGroupId);

    bool operator==(const IGroup &) const = default;
};
