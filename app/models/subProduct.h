#pragma once
// A link from a product to one of its options, and the option selector's groups of links.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct SubProductGroup;

struct SubProduct {
    QString id;
    // Set only on a link being created.
    QString masterId;
    // The product that offers the option.
    QString productId;
    // The option's own product.
    QString subProductId;
    QString productName;
    std::optional<QString> productImageUrl = QString();
    QString subProductName;
    std::optional<QString> imageUrl = QString();
    bool isDefault = false;
    // Below 1: no limit.
    int maxQty = 0;
    int orderNo = 0;
    bool isLocked = false;
    bool isShowImage = false;
    // None is charged as 0.
    std::optional<double> price;
    int defaultQty = 0;
    int minQty = 0;
    std::optional<QString> typeId;
    std::optional<QString> typeName;
    bool isMultiple = false;
    std::optional<int> typeMinSelect;
    std::optional<int> typeMaxSelect;
    std::optional<int> overrideMinSelect;
    std::optional<int> overrideMaxSelect;
    // The option has options of its own.
    bool hasSubProducts = false;

    bool operator==(const SubProduct &) const = default;

    static Parsed<SubProduct> fromJson(const QJsonObject &json);
    OrderedJson toMap() const;
    OrderedJson toMapCreate() const;

    bool isNoImage() const { return !imageUrl || imageUrl->isEmpty(); }

    // One group per type, in the order the types first appear; see the source for the ranges.
    static QList<SubProductGroup> groupByType(const QList<SubProduct> &links);

    static QCoro::Task<MyResult> requestAll(const QString &masterId);
    // "&branchId=" only when the branch id is not empty.
    static QCoro::Task<MyResult> requestProductSubProducts(const QString &productId,
                                                           const QString &branchId);
    QCoro::Task<MyResult> requestCreate() const;
    QCoro::Task<MyResult> requestUpdate() const;
    QCoro::Task<MyResult> requestDelete() const;
};

// The options of one type for one product; made by SubProduct::groupByType, never read.
struct SubProductGroup {
    // None for the options without a type.
    std::optional<QString> typeId;
    QString typeName;
    bool isMultiple = false;
    int min = 0;
    // None: no limit.
    std::optional<int> max;
    QList<SubProduct> items;
};

Parsed<QList<SubProduct>> dataToSubProducts(const MyResult &result);
Parsed<SubProduct> dataToSubProduct(const MyResult &result);
