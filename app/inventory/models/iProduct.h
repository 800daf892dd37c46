#pragma once
// A product the business sells, as the inventory service knows it (linked to the main
// product by its code), with its recipe.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "inventory/models/iProductMaterial.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

struct IProduct {
    QString oid;  // empty in a record built for registration
    QString name;
    QString code;
    QString masterId;
    QList<IProductMaterial> productMaterials;

    static Parsed<IProduct> fromJson(const QJsonObject &json);
    static Parsed<QList<IProduct>> fromListJson(const QJsonValue &list);
    // {"oid" (null when empty), "name", "code", "masterId"}; the recipe stays out.
    OrderedJson toJson() const;

    static QCoro::Task<MyResult> getProducts(const QString &masterId);
    static QCoro::Task<MyResult> addProducts(const QList<IProduct> &products);
    static QCoro::Task<MyResult> deleteProduct(const QString &productId);
    // The service prices the recipe lines for the period.
    static QCoro::Task<MyResult> setProductMaterialsPrice(const QString &masterId, const QDateTime &startDate,
                                                          const QDateTime &endDate);

    bool operator==(const IProduct &) const = default;
};
