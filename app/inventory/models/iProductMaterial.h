#pragma once
// One recipe line: a material (in a variant's size and colour) and the quantity of it that a
// product uses.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "inventory/models/parentItem.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct IProductMaterial : ParentItemModel {
    std::optional<QString> productId;

    // "name", else "materialName"; "price", "size" and "qty" as numbers or numeric texts (any
    // other text reads as none). The measure and the balance are not read.
    static Parsed<IProductMaterial> fromJson(const QJsonObject &json);
    static Parsed<QList<IProductMaterial>> fromListJson(const QJsonValue &list);
    // {"oid", "productId" (`productId`, else the line's own), "materialId", "measure", "name",
    // "size", "qty", "color"}; the price is not written.
    OrderedJson toJson(const std::optional<QString> &productId = std::nullopt) const;
    static OrderedJson toJsonList(const QList<IProductMaterial> &lines, const QString &productId);
    // {"oid", "size", "color", "PropertiesToUpdate": ["size", "color"]}
    static OrderedJson toUpdateItemJsonStatic(const QString &oid, std::optional<double> size,
                                              const std::optional<QString> &color);

    // One product object with its recipe.
    static QCoro::Task<MyResult> getProductMaterial(const QString &productId);
    static QCoro::Task<MyResult> addProductMaterials(const QString &productId, const QList<IProductMaterial> &lines);
    // `body`: ParentItemModel::toUpdateQtyJson or toUpdateItemJsonStatic.
    static QCoro::Task<MyResult> editProductMaterialWithCustomData(const OrderedJson &body);
    static QCoro::Task<MyResult> deleteProductMaterial(const QString &productMaterialId);

    bool operator==(const IProductMaterial &) const = default;
};
