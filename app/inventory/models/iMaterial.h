#pragma once
// A material of the catalogue: a shared one (`isGlobal`), which the business uses once it has a
// link to it (`masterMaterialId`), or one of the business's own; with its variants.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "inventory/models/iMaterialItem.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct IMaterial {
    std::optional<QString> oid;
    std::optional<QString> categoryId;
    std::optional<QString> masterMaterialId;
    std::optional<QString> name;
    std::optional<IMeasureType> measure;
    std::optional<bool> isGlobal;
    std::optional<QList<Imaterialitem>> items;

    static Parsed<IMaterial> fromJson(const QJsonObject &json);
    static Parsed<QList<IMaterial>> fromListJson(const QJsonValue &list);
    // {"oid", "categoryId", "name", "measure", "items"}: the variants when `includeItems` (null
    // when the material has no list), else an empty list.
    OrderedJson toJson(bool includeItems = true) const;
    // {"oid", "name", "measure", "propertiesToUpdate": ["name", "measure"]}
    OrderedJson toJsonUpdate() const;
    // A copy read back from its own toJson: no link, no shared flag, variants without links.
    static IMaterial fromItSelf(const IMaterial &material);

    QString id() const { return oid.value_or(QString()); }
    bool hasId() const { return !id().isEmpty(); }
    bool shared() const { return isGlobal.value_or(false); }
    bool isTaken() const { return masterMaterialId && !masterMaterialId->isEmpty(); }
    const QList<Imaterialitem> &variants() const;

    // The business's materials (the first page holds them all).
    static QCoro::Task<MyResult> getMaterials(const QString &masterId);
    // At most 5 shared materials like `text` (`categoryId` empty for any category).
    static QCoro::Task<MyResult> searchMaterial(const QString &categoryId, const QString &text);
    static QCoro::Task<MyResult> addMaterial(const QString &masterId, const IMaterial &material,
                                             bool includeItems = false);
    static QCoro::Task<MyResult> editMaterial(const IMaterial &material);
    static QCoro::Task<MyResult> deleteMaterial(const QString &materialId, const QString &masterMaterialId);

    bool operator==(const IMaterial &) const = default;
};
