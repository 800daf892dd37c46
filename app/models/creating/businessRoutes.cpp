// Businesses, their branches, floors and social accounts, the devices' roles, the products'
// branches, option links and type limits, the days' sale plans and the simple stock's
// documents. What the owner names is known by that name in its list (a floor by its number, a
// role by its device and kind, a link by its two products). A business, a copy of one, a stock
// document and a count may be like earlier ones of the same content, so their list is read just
// before they go and theirs is the one it did not hold then.
//
// Each record's scope holds where it is made and then what tells it from its neighbours, so that
// a create of another one in between reads nothing first; a list of the place reloads on any.

#include "models/creating/creatingTables.h"

#include "models/addingType.h"
#include "models/branch.h"
#include "models/branchProduct.h"
#include "models/device.h"
#include "models/master.h"
#include "models/masterSns.h"
#include "models/menu.h"
#include "models/simpleInventory.h"
#include "models/subProduct.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;
using creatingRoutes::inList;
using creatingRoutes::recordWith;

namespace {

using FoundIn = std::function<std::optional<QJsonValue>(const MyResult &now, const MyResult &before)>;
using Matches = std::function<bool(const QJsonObject &record)>;

QString scopeOf(const QStringList &parts)
{
    return parts.join(u'/');
}

// The records of a list answer: its data, or the list under `key` of its data.
QJsonArray recordsIn(const MyResult &result, const QString &key = {})
{
    const QJsonValue data = result.dataValue();
    return (key.isEmpty() ? data : data.toObject().value(key)).toArray();
}

QSet<QString> idsIn(const MyResult &result)
{
    QSet<QString> ids;
    for (const QJsonValue &record : recordsIn(result)) {
        ids.insert(record.toObject().value(u"id"_s).toString());
    }
    return ids;
}

// The first record of the list (under `key`) that matches.
FoundIn firstWhere(Matches matches, QString key = {})
{
    return [matches = std::move(matches), key = std::move(key)](const MyResult &now,
                                                                const MyResult &) -> std::optional<QJsonValue> {
        for (const QJsonValue &record : recordsIn(now, key)) {
            if (matches(record.toObject())) {
                return record;
            }
        }
        return std::nullopt;
    };
}

// The first record that matches among those the list did not hold just before the create.
FoundIn newWhere(Matches matches)
{
    return [matches = std::move(matches)](const MyResult &now, const MyResult &before) -> std::optional<QJsonValue> {
        const QSet<QString> held = idsIn(before);
        for (const QJsonValue &record : recordsIn(now)) {
            const QJsonObject object = record.toObject();
            if (!held.contains(object.value(u"id"_s).toString()) && matches(object)) {
                return record;
            }
        }
        return std::nullopt;
    };
}

bool sameName(const QJsonValue &value, const QString &name)
{
    return value.toString().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0;
}

CreatedLookUp masterCreated(const SentCreate &sent)
{
    const QString name = sent.bodyText(u"name"_s).trimmed();
    return {.scope = name,
            .load = [] { return Master::requestMasters(); },
            .find = newWhere([name](const QJsonObject &master) { return sameName(master.value(u"name"_s), name); }),
            .readsBefore = true};
}

CreatedLookUp masterCopied(const SentCreate &sent)
{
    return {.scope = sent.queryValue(u"id"_s),
            .load = [] { return Master::requestMasters(); },
            .find = newWhere([](const QJsonObject &) { return true; }),
            .readsBefore = true};
}

CreatedLookUp snsCreated(const SentCreate &sent)
{
    const QString masterId = sent.bodyText(u"masterId"_s);
    const QString url = sent.bodyText(u"url"_s);
    const int type = sent.body.toObject().value(u"type"_s).toInt();
    return {.scope = scopeOf({masterId, QString::number(type), url}),
            .load = [masterId] { return MasterSns::requestItems(masterId); },
            .find = firstWhere([url, type](const QJsonObject &account) {
                return account.value(u"type"_s).toInt() == type && sameName(account.value(u"url"_s), url);
            })};
}

CreatedLookUp branchCreated(const SentCreate &sent)
{
    const QString masterId = sent.bodyText(u"masterId"_s);
    return inList(scopeOf({masterId, sent.bodyText(u"name"_s).trimmed()}),
                  [masterId] { return Branch::requestBranches(masterId); }, sent);
}

// One floor number per branch: the back office refuses a second.
CreatedLookUp floorCreated(const SentCreate &sent)
{
    const QString branchId = sent.bodyText(u"branchId"_s);
    const int floorNo = sent.body.toObject().value(u"floorNo"_s).toInt();
    return {.scope = scopeOf({branchId, QString::number(floorNo)}),
            .load = [branchId] { return Branch::request(branchId); },
            .find = firstWhere([floorNo](const QJsonObject &floor) { return floor.value(u"floorNo"_s).toInt() == floorNo; },
                               u"floors"_s)};
}

// A device has one role of each kind, bound to one branch.
CreatedLookUp roleCreated(const SentCreate &sent)
{
    const QJsonObject body = sent.body.toObject();
    const QString deviceId = body.value(u"deviceId"_s).toString();
    const QString branchId = body.value(u"branchId"_s).toString();
    const int memberType = body.value(u"memberType"_s).toInt();
    return {.scope = scopeOf({deviceId, QString::number(memberType)}),
            .load = [deviceId] { return Device::requestItem(deviceId); },
            .find = firstWhere(
                [branchId, memberType](const QJsonObject &member) {
                    return member.value(u"memberType"_s).toInt() == memberType
                        && member.value(u"branchId"_s).toString() == branchId;
                },
                u"branchMembers"_s)};
}

CreatedLookUp branchProductCreated(const SentCreate &sent)
{
    const QString productId = sent.bodyText(u"productId"_s);
    const QString branchId = sent.bodyText(u"branchId"_s);
    return {.scope = scopeOf({productId, branchId}),
            .load = [productId] { return BranchProduct::requestProductBranches(productId); },
            .find = firstWhere([branchId](const QJsonObject &row) {
                return row.value(u"branchId"_s).toString() == branchId && row.value(u"matched"_s).toBool();
            })};
}

CreatedLookUp linkCreated(const SentCreate &sent)
{
    const QString masterId = sent.bodyText(u"masterId"_s);
    const QString parentId = sent.bodyText(u"productId"_s);
    const QString optionId = sent.bodyText(u"subProductId"_s);
    return {.scope = scopeOf({masterId, parentId, optionId}),
            .load = [masterId] { return SubProduct::requestAll(masterId); },
            .find = recordWith({{u"productId"_s, parentId}, {u"subProductId"_s, optionId}})};
}

// A type limits a product once.
CreatedLookUp typeLimitCreated(const SentCreate &sent)
{
    const QString typeId = sent.bodyText(u"typeId"_s);
    const QString productId = sent.bodyText(u"productId"_s);
    return {.scope = scopeOf({typeId, productId}),
            .load = [typeId] { return ProductAddingTypeLimit::requestItemsByType(typeId); },
            .find = recordWith({{u"productId"_s, productId}})};
}

// A branch has one plan a day: made once it lists products with their plan rows.
CreatedLookUp planCreated(const SentCreate &sent)
{
    const QString branchId = sent.queryValue(u"branchId"_s);
    const QString date = sent.queryValue(u"date"_s);
    return {.scope = scopeOf({branchId, date.left(10)}),
            .load = [branchId, date] { return Menu::requestPlan(branchId, date); },
            .find = [](const MyResult &now, const MyResult &) -> std::optional<QJsonValue> {
                const QJsonArray products = recordsIn(now, u"products"_s);
                const bool planned = std::any_of(products.begin(), products.end(), [](const QJsonValue &product) {
                    return product.toObject().value(u"planItemId"_s).isString();
                });
                return planned ? std::optional(now.dataValue()) : std::nullopt;
            }};
}

// A document's lines as one text, whatever their order: "product×quantity", sorted.
QString linesText(const QJsonArray &items)
{
    QStringList lines;
    for (const QJsonValue &item : items) {
        const QJsonObject line = item.toObject();
        lines << line.value(u"productId"_s).toString() + u'×' + QString::number(line.value(u"qty"_s).toDouble());
    }
    lines.sort();
    return lines.join(u',');
}

using StockList = QCoro::Task<MyResult> (*)(const QString &branchId);

// A purchase, a loss or a movement of `branchKey`'s branch: the new one with the same lines.
CreatedLookUp stockDocumentCreated(const SentCreate &sent, const QString &branchKey, StockList list)
{
    const QJsonObject body = sent.body.toObject();
    const QString branchId = body.value(branchKey).toString();
    const QString lines = linesText(body.value(u"items"_s).toArray());
    return {.scope = scopeOf({branchId, body.value(u"toBranchId"_s).toString(), lines}),
            .load = [branchId, list] { return list(branchId); },
            .find = newWhere([lines](const QJsonObject &document) {
                return linesText(document.value(u"items"_s).toArray()) == lines;
            }),
            .readsBefore = true};
}

QString productsText(QStringList ids)
{
    ids.sort();
    return ids.join(u',');
}

// The new count of these products; its id, as the create answers it.
CreatedLookUp countCreated(const SentCreate &sent)
{
    const QJsonObject body = sent.body.toObject();
    const QString branchId = body.value(u"branchId"_s).toString();
    QStringList sentIds;
    for (const QJsonValue &id : body.value(u"productIds"_s).toArray()) {
        sentIds << id.toString();
    }
    const QString products = productsText(sentIds);
    const FoundIn count = newWhere([products](const QJsonObject &document) {
        QStringList ids;
        for (const QJsonValue &line : document.value(u"items"_s).toArray()) {
            ids << line.toObject().value(u"productId"_s).toString();
        }
        return productsText(ids) == products;
    });
    return {.scope = scopeOf({branchId, products}),
            .load = [branchId] { return SimpleInventoryHeader::requestCounts(branchId); },
            .find = [count](const MyResult &now, const MyResult &before) -> std::optional<QJsonValue> {
                const std::optional<QJsonValue> found = count(now, before);
                return found ? std::optional(found->toObject().value(u"id"_s)) : std::nullopt;
            },
            .readsBefore = true};
}

}  // namespace

CreatingTable businessRoutes()
{
    const auto purchase = [](const SentCreate &sent) {
        return stockDocumentCreated(sent, u"branchId"_s, SimpleInventoryHeader::requestPurchases);
    };
    const auto loss = [](const SentCreate &sent) {
        return stockDocumentCreated(sent, u"branchId"_s, SimpleInventoryHeader::requestLosses);
    };
    const auto movement = [](const SentCreate &sent) {
        return stockDocumentCreated(sent, u"fromBranchId"_s, SimpleInventoryHeader::requestMovements);
    };
    return {.creating = {{.route = u"master"_s, .lookUp = masterCreated},
                         {.route = u"master/duplicate"_s, .lookUp = masterCopied},
                         {.route = u"master/sns"_s, .lookUp = snsCreated},
                         {.route = u"branch"_s, .lookUp = branchCreated},
                         {.route = u"branch/floor"_s, .lookUp = floorCreated},
                         {.route = u"branch/member"_s, .lookUp = roleCreated},
                         {.route = u"branch/product"_s, .lookUp = branchProductCreated},
                         {.route = u"subproduct"_s, .lookUp = linkCreated},
                         {.route = u"product/type/limit"_s, .lookUp = typeLimitCreated},
                         {.verb = HttpRequestType::get, .route = u"branch/plan/create"_s, .lookUp = planCreated},
                         {.route = u"simpleInventory/purchase"_s, .lookUp = purchase},
                         {.route = u"simpleInventory/loss"_s, .lookUp = loss},
                         {.route = u"simpleInventory/movement"_s, .lookUp = movement},
                         {.route = u"simpleInventory/count"_s, .lookUp = countCreated}},
            // A logo, a product's visibility, a payment method of a kiosk and a product of a
            // kitchen section are set, not added: the pair carries one flag ("isMatched"), as
            // the section's "add all" (a plain read of every product) shows. A device registers
            // itself by its machine code at every start, and asks for its roles by a POST that
            // changes nothing.
            .repeatable = {{.route = u"master/logo"_s},
                           {.verb = HttpRequestType::get, .route = u"branch/menu/item/visible"_s},
                           {.route = u"kiosk/paymentMethod"_s},
                           {.route = u"section/product"_s},
                           {.route = u"device"_s},
                           {.route = u"device/members"_s}}};
}
