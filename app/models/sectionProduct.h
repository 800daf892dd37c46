#pragma once
// One product of the branch as seen from one kitchen section: whether the section prepares it.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

struct SectionProduct {
    QString sectionId;
    QString productId;
    QString name;
    QString imageUrl;
    QString categoryName;
    QString groupName;
    double price = 0;
    bool isMatched = false;  // prepared in this section
    bool isLoading = false;  // while its add or remove request runs; never read or sent

    static Parsed<SectionProduct> fromJson(const QJsonObject &json);
    OrderedJson toMap() const;

    QCoro::Task<MyResult> requestAdd() const;
    QCoro::Task<MyResult> requestRemove() const;
    // Matches every product of the branch to the section (isAdd), or none.
    static QCoro::Task<MyResult> requestAllProductsAddOrDelete(const QString &sectionId,
                                                               const QString &branchId, bool isAdd);

    bool operator==(const SectionProduct &) const = default;
};
