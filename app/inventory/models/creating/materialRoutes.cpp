// A group or a shared material taken into use is known by its id among the business's, a
// category or a variant taken by its id under its group's or material's link (a link names no
// business: the look-up finds the signed-in person's business that holds it), a material or a
// variant of the business's own by its name (a variant with its colour and size), a product by
// its code, and a recipe's new lines by their materials: a recipe holds a material once.

#include "inventory/models/creating/inventoryTables.h"

#include "inventory/models/creating/createdRecords.h"
#include "inventory/models/iGroup.h"
#include "inventory/models/iMaterial.h"
#include "inventory/models/iProduct.h"
#include "inventory/models/iProductMaterial.h"

#include <QJsonArray>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using inventoryCreated::sameNumber;
using inventoryCreated::sameText;
using inventoryCreated::textOf;

namespace {

// The record of `list` whose `field` holds `id`.
std::optional<QJsonValue> inventoryRecordOf(const QJsonValue &list, const QString &field, const QString &id)
{
    for (const QJsonValue &record : list.toArray()) {
        if (!id.isEmpty() && textOf(record[field]) == id) {
            return record;
        }
    }
    return std::nullopt;
}

bool inventoryTaken(const QJsonValue &record, const QString &linkField)
{
    return !textOf(record[linkField]).isEmpty();
}

CreatedLookUp inventoryGroupTaken(const SentCreate &sent)
{
    const QString masterId = sent.bodyText(u"masterId"_s);
    return {.scope = masterId,
            .load = [masterId] { return IGroup::getGroups(masterId); },
            .find = creatingRoutes::recordWith({{u"oid"_s, sent.bodyText(u"groupId"_s)}})};
}

// A create under a link (a group's, a material's), which names no business: among the records
// `read` gives for the signed-in person's business that holds the link, the one whose
// `linkField` is the link holds what the create made; `made` finds it there.
CreatedLookUp inventoryUnderLink(const QString &link, const QString &linkField,
                                 std::function<QCoro::Task<MyResult>(QString masterId)> read,
                                 std::function<std::optional<QJsonValue>(const QJsonValue &linked)> made)
{
    const auto linkedOf = [link, linkField](const QJsonValue &records) {
        return inventoryRecordOf(records, linkField, link);
    };
    return {.scope = link,
            .load = [linkedOf, read] {
                return inventoryCreated::readOfLinkedBusiness(
                    read, [linkedOf](const QJsonValue &records) { return linkedOf(records).has_value(); });
            },
            .find = [linkedOf, made](const MyResult &now, const MyResult &) -> std::optional<QJsonValue> {
                const std::optional<QJsonValue> linked = linkedOf(now.dataValue());
                return linked ? made(*linked) : std::nullopt;
            }};
}

// The group, once it holds every category sent (by id; a new one by its name).
CreatedLookUp inventoryCategoriesTaken(const SentCreate &sent)
{
    const QJsonArray categories = sent.body.toArray();
    const auto made = [categories](const QJsonValue &group) -> std::optional<QJsonValue> {
        const QJsonArray held = group[u"categories"_s].toArray();
        const bool all = std::all_of(categories.begin(), categories.end(), [&held](const QJsonValue &sent) {
            const QString oid = textOf(sent[u"oid"_s]);
            return std::any_of(held.begin(), held.end(), [&](const QJsonValue &category) {
                const bool same = oid.isEmpty() ? sameText(category[u"name"_s], sent[u"name"_s])
                                                : textOf(category[u"oid"_s]) == oid;
                return same && inventoryTaken(category, u"masterCategoryId"_s);
            });
        });
        return all ? std::optional(group) : std::nullopt;
    };
    return inventoryUnderLink(sent.queryValue(u"masterGroupId"_s), u"masterGroupId"_s,
                              [](QString masterId) { return IGroup::getGroups(masterId); }, made);
}

// A shared material is taken by its id; one of the business's own is made with its name in its
// category.
CreatedLookUp inventoryMaterialCreated(const SentCreate &sent)
{
    const QString masterId = sent.queryValue(u"masterId"_s);
    const QJsonObject material = sent.body.toObject();
    return {.scope = masterId,
            .load = [masterId] { return IMaterial::getMaterials(masterId); },
            .find = [material](const MyResult &now, const MyResult &) -> std::optional<QJsonValue> {
                const QString oid = textOf(material[u"oid"_s]);
                for (const QJsonValue &record : now.dataValue().toArray()) {
                    const bool same = oid.isEmpty()
                        ? record[u"isGlobal"_s] != QJsonValue(true) && sameText(record[u"name"_s], material[u"name"_s])
                              && textOf(record[u"categoryId"_s]) == textOf(material[u"categoryId"_s])
                        : textOf(record[u"oid"_s]) == oid;
                    if (same && inventoryTaken(record, u"masterMaterialId"_s)) {
                        return record;
                    }
                }
                return std::nullopt;
            }};
}

// A variant made for the business's own material is sent with its name; a shared one taken,
// with its id alone.
CreatedLookUp inventoryVariantCreated(const SentCreate &sent)
{
    const QJsonObject variant = sent.body.toObject();
    const auto made = [variant](const QJsonValue &material) -> std::optional<QJsonValue> {
        const bool own = variant.contains(u"name"_s);
        for (const QJsonValue &item : material[u"items"_s].toArray()) {
            const bool same = own ? sameText(item[u"name"_s], variant[u"name"_s])
                                        && sameText(item[u"color"_s], variant[u"color"_s])
                                        && sameNumber(item[u"size"_s], variant[u"size"_s])
                                  : textOf(item[u"oid"_s]) == textOf(variant[u"oid"_s]);
            if (same && inventoryTaken(item, u"masterMaterialItemId"_s)) {
                return item;
            }
        }
        return std::nullopt;
    };
    return inventoryUnderLink(sent.queryValue(u"masterMaterialId"_s), u"masterMaterialId"_s,
                              [](QString masterId) { return IMaterial::getMaterials(masterId); }, made);
}

CreatedLookUp inventoryProductsCreated(const SentCreate &sent)
{
    const QJsonArray products = sent.body.toArray();
    const QString masterId = textOf(products.at(0)[u"masterId"_s]);
    return {.scope = masterId,
            .load = [masterId] { return IProduct::getProducts(masterId); },
            .find = [products](const MyResult &now, const MyResult &) {
                return inventoryCreated::everyOne(now.dataValue(), products, u"code"_s);
            }};
}

// The product, once its recipe holds a line of every material sent.
CreatedLookUp inventoryRecipeLinesCreated(const SentCreate &sent)
{
    const QJsonArray lines = sent.body.toArray();
    const QString productId = textOf(lines.at(0)[u"productId"_s]);
    return {.scope = productId,
            .load = [productId] { return IProductMaterial::getProductMaterial(productId); },
            .find = [lines](const MyResult &now, const MyResult &) -> std::optional<QJsonValue> {
                const QJsonValue product = now.dataValue();
                const QJsonArray held = product[u"productMaterials"_s].toArray();
                const bool all = !lines.isEmpty() && std::all_of(lines.begin(), lines.end(), [&held](const QJsonValue &line) {
                    return inventoryRecordOf(held, u"materialId"_s, textOf(line[u"materialId"_s])).has_value();
                });
                return all ? std::optional(product) : std::nullopt;
            }};
}

}  // namespace

CreatingTable inventoryMaterialRoutes()
{
    const RequestApi inventory = RequestApi::inventory;
    return {.creating = {{.api = inventory, .route = u"masterGroup"_s, .lookUp = inventoryGroupTaken},
                         {.api = inventory, .route = u"category"_s, .lookUp = inventoryCategoriesTaken},
                         {.api = inventory, .route = u"material"_s, .lookUp = inventoryMaterialCreated},
                         {.api = inventory, .route = u"materialItem"_s, .lookUp = inventoryVariantCreated},
                         {.api = inventory, .route = u"products"_s, .lookUp = inventoryProductsCreated},
                         {.api = inventory, .route = u"productMaterials"_s, .lookUp = inventoryRecipeLinesCreated}},
            .repeatable = {}};
}
