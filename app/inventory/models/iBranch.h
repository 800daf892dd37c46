#pragma once
// A branch on the inventory service. Its code is the main branch's code: the link between the
// two systems.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "inventory/models/iMember.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct IBranch {
    std::optional<QString> oid;  // empty in a record built for registration
    std::optional<QString> name;
    std::optional<QString> code;
    // The inventory business's id; the main business's in a record built from a main one.
    std::optional<QString> masterId;
    QList<IEmployee> employees;

    static Parsed<IBranch> fromJson(const QJsonObject &json);
    static Parsed<QList<IBranch>> fromJsonList(const QJsonValue &list);
    // {"oid" (null when empty), "name", "code", "masterId"}; the employees stay out.
    OrderedJson toJson() const;

    // The id, empty when none.
    QString id() const { return oid.value_or(QString()); }

    static QCoro::Task<MyResult> getBranches(const QString &masterId, bool withEmployees);
    static QCoro::Task<MyResult> createBranches(const QList<IBranch> &branches);
    static QCoro::Task<MyResult> deleteBranch(const QString &branchId);
    static QCoro::Task<MyResult> createBranchEmployees(const QString &masterId, const QString &branchId,
                                                       const QList<IEmployee> &employees);

    bool operator==(const IBranch &) const = default;
};
