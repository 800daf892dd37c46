#pragma once
// Option types (how many options of a kind a customer may or must choose) and a product's
// override of a type's range.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

struct AddingType {
    QString id;
    QString name;
    // False: one option of this type per product.
    bool isMultiple = false;
    int order = 0;
    int minSelect = 0;
    // None: no limit.
    std::optional<int> maxSelect;
    bool selected = false;

    static Parsed<AddingType> fromJson(const QJsonObject &json);
    OrderedJson toMap() const;

    static QCoro::Task<MyResult> requestItems(const QString &masterId);
    QCoro::Task<MyResult> requestCreate(const QString &masterId) const;
    // `field` names what changed ("order"), empty after an edit; the whole type is sent.
    QCoro::Task<MyResult> requestUpdate(const QString &field) const;
    QCoro::Task<MyResult> requestDelete() const;
};

struct ProductAddingTypeLimit {
    QString id;
    QString productId;
    QString productName;
    QString typeId;
    int typeMinSelect = 0;
    std::optional<int> typeMaxSelect;
    // None: the type's own value applies.
    std::optional<int> minSelect;
    std::optional<int> maxSelect;

    static Parsed<ProductAddingTypeLimit> fromJson(const QJsonObject &json);
    OrderedJson toMap() const;
    OrderedJson toMapCreate() const;

    static QCoro::Task<MyResult> requestItemsByType(const QString &typeId);
    QCoro::Task<MyResult> requestCreate() const;
    QCoro::Task<MyResult> requestUpdate() const;
    QCoro::Task<MyResult> requestDelete() const;
};

Parsed<QList<AddingType>> dataToAddingTypes(const MyResult &result);
Parsed<AddingType> dataToAddingType(const MyResult &result);
Parsed<QList<ProductAddingTypeLimit>> dataToProductAddingTypeLimits(const MyResult &result);
