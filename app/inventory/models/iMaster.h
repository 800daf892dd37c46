#pragma once
// A business on the inventory service. Its code is the main business's code: the service
// finds the business by it.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "inventory/models/iBranch.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

struct Master;

struct IMaster {
    QString oid;  // empty in a record built from a main business not stored yet
    QString name;
    QString code;
    QList<IBranch> branches;

    static Parsed<IMaster> fromJson(const QJsonObject &json);
    // {"oid" (null when empty), "name", "code", "branches"}.
    OrderedJson toJson() const;
    // For registration: no ids, one branch per main branch in its order, with the main
    // business's id as its "masterId".
    static IMaster fromMaster(const Master &master);

    // The answer's data: {"hasInventory": flag}.
    static QCoro::Task<MyResult> checkMaster(const QString &code);
    // The answer's data: a list whose first element is the business.
    static QCoro::Task<MyResult> getMaster(const QString &code);
    static QCoro::Task<MyResult> createMaster(const IMaster &master);
    // The businesses in which the signed-in person is an employee.
    static QCoro::Task<MyResult> getDependentMasters();

    bool operator==(const IMaster &) const = default;
};

Parsed<QList<IMaster>> dataToIMasters(const MyResult &result);
