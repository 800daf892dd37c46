#pragma once
// One floor of a branch with the range of its tables.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

struct BranchFloor {
    QString id;
    QString branchId;
    // A floor made here, before the owner sets it: floor 1 with tables 1 to 99.
    int floorNo = 1;
    int startTableNo = 1;
    int endTableNo = 99;  // included

    static Parsed<BranchFloor> fromJson(const QJsonObject &json);
    OrderedJson toMap() const;

    QCoro::Task<MyResult> requestCreate() const;
    QCoro::Task<MyResult> requestUpdate() const;
    QCoro::Task<MyResult> requestDelete() const;

    bool operator==(const BranchFloor &) const = default;
};

Parsed<BranchFloor> dataToBranchFloor(const MyResult &result);
