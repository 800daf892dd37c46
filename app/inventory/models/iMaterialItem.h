#pragma once
// A variant of a material (a named size and colour). `masterMaterialItemId` is the id of the
// business's link to it, none while the business does not use it.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Imaterialitem {
    std::optional<QString> oid;
    std::optional<QString> materialId;
    std::optional<QString> masterMaterialItemId;
    std::optional<QString> name;
    std::optional<QString> color;
    std::optional<double> size;  // per piece for a material counted in pieces

    // "size" is a number or a numeric text; anything else fails the variant.
    static Parsed<Imaterialitem> fromJson(const QJsonObject &json);
    // Null or absent gives an empty list.
    static Parsed<QList<Imaterialitem>> fromListJson(const QJsonValue &list);
    // {"oid", "materialId", "name", "color", "size"}
    OrderedJson toJson() const;
    // {"oid", "name", "color", "size", "propertiesToUpdate": ["name", "color", "size"]}
    OrderedJson toJsonUpdate() const;
    // {"oid", "materialId"}
    OrderedJson toAddToMastJson() const;
    // Copies, links included.
    static Imaterialitem fromItSelf(const Imaterialitem &item) { return item; }
    static QList<Imaterialitem> fromItSelfList(const QList<Imaterialitem> &items) { return items; }

    QString id() const { return oid.value_or(QString()); }
    bool isTaken() const { return masterMaterialItemId && !masterMaterialItemId->isEmpty(); }

    // A variant of the business's own material (`masterMaterialId`, the material's link).
    static QCoro::Task<MyResult> addMaterialItem(const QString &masterMaterialId, const Imaterialitem &item);
    // Takes a shared variant into use.
    static QCoro::Task<MyResult> addMaterialItemToMaster(const QString &masterMaterialId, const Imaterialitem &item);
    static QCoro::Task<MyResult> editMaterialItem(const Imaterialitem &item);
    static QCoro::Task<MyResult> deleteMaterialItem(const QString &materialItemId, const QString &masterMaterialItemId);

    bool operator==(const Imaterialitem &) const = default;
};
