#pragma once
// A business's account on a social network or its website: a kind and an address.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

struct MasterSns {
    QString id;  // empty for an account not yet created
    QString masterId;
    SnsType type = SnsType::other;
    QString url;

    // Absent or null keys give the empty text and `other`; a kind this program does not know
    // reads as `other` too.
    static Parsed<MasterSns> fromJson(const QJsonObject &json);
    OrderedJson toMap() const;

    static QCoro::Task<MyResult> requestItems(const QString &masterId);
    QCoro::Task<MyResult> requestCreate() const;
    QCoro::Task<MyResult> requestUpdate() const;
    QCoro::Task<MyResult> requestDelete() const;
};

Parsed<QList<MasterSns>> dataToMasterSnsList(const MyResult &result);
