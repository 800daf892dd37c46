/*
 * Builds the requests for stock balances, purchases, losses, movements, counts and permissions,
 * and reads their replies. Every address lies under "simpleInventory/" and comes from the small
 * helpers at the top, which also build the shared query strings and bodies. Lists are read from
 * plural paths such as "purchases", while a single document is created, updated or deleted through
 * the singular one, told apart by the method. The request functions only start a request; the
 * caller passes the result to the matching reader. Counts follow their own course: create from
 * product ids, fill in line by line, then finalize.
 */
#include "models/simpleInventory.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The path is relative: "purchase" becomes "simpleInventory/purchase" before myUrl completes it.
QString stockUrl(const QString &path, const QString &query = QString())
{
    return utils::myUrl(u"simpleInventory/"_s + path, query);
}

QString branchQuery(const QString &branchId)
{
    return apiRequest::query({{u"branchId"_s, branchId}});
}

QString idQuery(const QString &id)
{
    return apiRequest::query({{u"id"_s, id}});
}

// Shared by the create and update bodies, so a line has the same form in both: product id,
// quantity and price.
OrderedJson itemsJson(const QList<SimpleInventoryCreateItem> &items)
{
    return OrderedJson::arrayOf(items, [](const SimpleInventoryCreateItem &item) { return item.toMap(); });
}

// {"branchId", "note": "", "items"} of a new purchase or loss.
OrderedJson createBody(const QString &branchId, const QList<SimpleInventoryCreateItem> &items)
{
    return OrderedJson::object(
        {{u"branchId"_s, branchId}, {u"note"_s, QString()}, {u"items"_s, itemsJson(items)}});
}

// Unlike createBody it names the document by id instead of a branch, and it carries the caller's
// note.
OrderedJson updateBody(const QString &id, const QString &note,
                       const QList<SimpleInventoryCreateItem> &items)
{
    return OrderedJson::object({{u"id"_s, id}, {u"note"_s, note}, {u"items"_s, itemsJson(items)}});
}

// A date that does not read leaves the document without one rather than failing its list.
std::optional<QDateTime> documentDate(json::Reader &r)
{
    const std::optional<QString> text = r.nullable<QString>("date");
    // Both an absent date and an unreadable text end as no date, so callers must allow for a
    // document without one.
    return text ? json::parseDateTime(*text) : std::nullopt;
}

}  // namespace

// No field is required: a bare object gives empty texts and a balance of 0. Only the image address
// keeps the difference between absent and empty.
Parsed<SimpleInventoryBalanceItem> SimpleInventoryBalanceItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    SimpleInventoryBalanceItem item;
    item.productId = r.defaulted<QString>("productId", QString());
    item.productName = r.defaulted<QString>("productName", QString());
    item.imageUrl = r.nullable<QString>("imageUrl");
    item.balance = r.defaulted<double>("balance", 0);
    return r.finish(std::move(item));
}

Parsed<QList<SimpleInventoryBalanceItem>> SimpleInventoryBalanceItem::listFromResult(const MyResult &result)
{
    return result.dataToList<SimpleInventoryBalanceItem>();
}

QCoro::Task<MyResult> SimpleInventoryBalanceItem::request(const QString &branchId)
{
    return Utils::request(stockUrl(u"balance"_s, branchQuery(branchId)));
}

// One line type serves every kind of document, so the quantities a given kind does not send simply
// stay 0.
Parsed<SimpleInventoryHeaderItem> SimpleInventoryHeaderItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    SimpleInventoryHeaderItem item;
    item.id = r.defaulted<QString>("id", QString());
    item.productId = r.defaulted<QString>("productId", QString());
    item.productName = r.defaulted<QString>("productName", QString());
    item.qty = r.defaulted<double>("qty", 0);
    item.price = r.defaulted<double>("price", 0);
    item.systemQty = r.defaulted<double>("systemQty", 0);
    item.countedQty = r.defaulted<double>("countedQty", 0);
    r.nullable<QString>("imageUrl");  // validated, not kept
    return r.finish(std::move(item));
}

OrderedJson SimpleInventoryCreateItem::toMap() const
{
    return OrderedJson::object({{u"productId"_s, productId}, {u"qty"_s, qty}, {u"price"_s, price}});
}

// Reads the document and its lines in one pass. Branch names, date and note stay unset when
// absent, which lets a document without a second branch be read by the same code.
Parsed<SimpleInventoryHeader> SimpleInventoryHeader::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    SimpleInventoryHeader header;
    header.id = r.defaulted<QString>("id", QString());
    r.nullable<QString>("branchId");  // validated, not kept
    header.fromBranchName = r.nullable<QString>("fromBranchName");
    header.toBranchName = r.nullable<QString>("toBranchName");
    header.date = documentDate(r);
    header.note = r.nullable<QString>("note");
    header.isFinalized = r.defaulted<bool>("isFinalized", false);
    // An absent list gives a document without lines, not an error.
    header.items = r.defaulted<QList<SimpleInventoryHeaderItem>>("items", {});
    return r.finish(std::move(header));
}

Parsed<QList<SimpleInventoryHeader>> SimpleInventoryHeader::listFromResult(const MyResult &result)
{
    return result.dataToList<SimpleInventoryHeader>();
}

// For an array of lines on its own, outside a document; each element is read as it would be within
// one.
Parsed<QList<SimpleInventoryHeaderItem>> SimpleInventoryHeader::itemsFromJson(const QJsonArray &array)
{
    return json::readList<SimpleInventoryHeaderItem>(array);
}

// The four list requests differ only in the path; each passes the branch in the query and leaves
// the method to the default of Utils::request.
QCoro::Task<MyResult> SimpleInventoryHeader::requestPurchases(const QString &branchId)
{
    return Utils::request(stockUrl(u"purchases"_s, branchQuery(branchId)));
}

QCoro::Task<MyResult> SimpleInventoryHeader::requestLosses(const QString &branchId)
{
    return Utils::request(stockUrl(u"losses"_s, branchQuery(branchId)));
}

QCoro::Task<MyResult> SimpleInventoryHeader::requestMovements(const QString &branchId)
{
    return Utils::request(stockUrl(u"movements"_s, branchQuery(branchId)));
}

QCoro::Task<MyResult> SimpleInventoryHeader::requestCounts(const QString &branchId)
{
    return Utils::request(stockUrl(u"counts"_s, branchQuery(branchId)));
}

// The note is sent empty on creation; a text can be given later through requestPurchaseUpdate.
QCoro::Task<MyResult> SimpleInventoryHeader::requestPurchaseCreate(
    const QString &branchId, const QList<SimpleInventoryCreateItem> &items)
{
    return Utils::request(stockUrl(u"purchase"_s), HttpRequestType::post, createBody(branchId, items));
}

QCoro::Task<MyResult> SimpleInventoryHeader::requestLossCreate(
    const QString &branchId, const QList<SimpleInventoryCreateItem> &items)
{
    return Utils::request(stockUrl(u"loss"_s), HttpRequestType::post, createBody(branchId, items));
}

QCoro::Task<MyResult> SimpleInventoryHeader::requestMovementCreate(
    const QString &fromBranchId, const QString &toBranchId, const QList<SimpleInventoryCreateItem> &items)
{
    // Built here because a movement names two branches, which createBody's single branchId cannot
    // express.
    const OrderedJson body = OrderedJson::object({{u"fromBranchId"_s, fromBranchId},
                                                  {u"toBranchId"_s, toBranchId},
                                                  {u"note"_s, QString()},
                                                  {u"items"_s, itemsJson(items)}});
    return Utils::request(stockUrl(u"movement"_s), HttpRequestType::post, body);
}

// The id goes in the body together with the note and the lines passed in; the branch is not sent,
// so an update cannot change it.
QCoro::Task<MyResult> SimpleInventoryHeader::requestPurchaseUpdate(
    const QString &id, const QString &note, const QList<SimpleInventoryCreateItem> &items)
{
    return Utils::request(stockUrl(u"purchase"_s), HttpRequestType::put, updateBody(id, note, items));
}

QCoro::Task<MyResult> SimpleInventoryHeader::requestLossUpdate(
    const QString &id, const QString &note, const QList<SimpleInventoryCreateItem> &items)
{
    return Utils::request(stockUrl(u"loss"_s), HttpRequestType::put, updateBody(id, note, items));
}

QCoro::Task<MyResult> SimpleInventoryHeader::requestMovementUpdate(
    const QString &id, const QString &note, const QList<SimpleInventoryCreateItem> &items)
{
    return Utils::request(stockUrl(u"movement"_s), HttpRequestType::put, updateBody(id, note, items));
}

// Deleting passes the id in the query and sends no body, unlike the updates.
QCoro::Task<MyResult> SimpleInventoryHeader::requestPurchaseDelete(const QString &id)
{
    return Utils::request(stockUrl(u"purchase"_s, idQuery(id)), HttpRequestType::delete_);
}

QCoro::Task<MyResult> SimpleInventoryHeader::requestLossDelete(const QString &id)
{
    return Utils::request(stockUrl(u"loss"_s, idQuery(id)), HttpRequestType::delete_);
}

QCoro::Task<MyResult> SimpleInventoryHeader::requestMovementDelete(const QString &id)
{
    return Utils::request(stockUrl(u"movement"_s, idQuery(id)), HttpRequestType::delete_);
}

QCoro::Task<MyResult> SimpleInventoryHeader::requestCountDelete(const QString &id)
{
    return Utils::request(stockUrl(u"count"_s, idQuery(id)), HttpRequestType::delete_);
}

// Starts a count from product ids alone. No quantities are sent; they follow one line at a time
// through requestCountItemUpdate, and requestCountFinalize closes the count.
QCoro::Task<MyResult> SimpleInventoryHeader::requestCountCreate(const QString &branchId,
                                                                const QStringList &productIds)
{
    const OrderedJson body = OrderedJson::object(
        {{u"branchId"_s, branchId},
         {u"note"_s, QString()},
         {u"productIds"_s, OrderedJson::arrayOf(productIds, [](const QString &id) { return OrderedJson(id); })}});
    return Utils::request(stockUrl(u"count"_s), HttpRequestType::post, body);
}

// The id is that of a line within the count, not of the count itself. Both values travel in the
// query, and the request has no body.
QCoro::Task<MyResult> SimpleInventoryHeader::requestCountItemUpdate(const QString &lineId,
                                                                    double countedQty)
{
    // The amount is appended after idQuery's result, so that part must already hold a parameter
    // for the "&" to join.
    const QString query = idQuery(lineId) + u"&countedQty="_s + apiRequest::amount(countedQty);
    return Utils::request(stockUrl(u"count/item"_s, query), HttpRequestType::put);
}

// Takes the id of the whole count, in contrast to the line id used while filling it in.
QCoro::Task<MyResult> SimpleInventoryHeader::requestCountFinalize(const QString &id)
{
    return Utils::request(stockUrl(u"count/finalize"_s, idQuery(id)), HttpRequestType::put);
}

// Accepts the id as text or as a number and always returns text, ready for the requests above that
// take an id.
Parsed<QString> SimpleInventoryHeader::countIdFromResult(const MyResult &result)
{
    if (result.data.isString()) {
        // Text is passed on unchanged, even when empty.
        return result.data.toString();
    }
    if (result.data.isDouble()) {
        const double number = result.data.toDouble();
        // A whole id as its digits, never as "12.0" or "1.2e+07".
        if (std::trunc(number) == number && std::abs(number) < 1e15) {
            return QString::number(qint64(number));
        }
        // Seventeen significant digits are enough to tell any two doubles apart; 12.5 still prints
        // as "12.5".
        return QString::number(number, 'g', 17);
    }
    // Null, a boolean, an object or an array ends here, so a reply without an id is an error
    // rather than an empty id.
    return ParseError{u"data"_s, u"expected the new count's id, a text or a number"_s};
}

// An absent right reads as false, so an incomplete reply grants nothing by default.
Parsed<SimpleInventoryMyPermission> SimpleInventoryMyPermission::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    SimpleInventoryMyPermission rights;
    rights.isEnabled = r.defaulted<bool>("isEnabled", false);
    rights.canPurchase = r.defaulted<bool>("canPurchase", false);
    rights.canLoss = r.defaulted<bool>("canLoss", false);
    rights.canMovement = r.defaulted<bool>("canMovement", false);
    rights.canCount = r.defaulted<bool>("canCount", false);
    rights.canViewHistory = r.defaulted<bool>("canViewHistory", false);
    rights.canManagePermissions = r.defaulted<bool>("canManagePermissions", false);
    return r.finish(std::move(rights));
}

Parsed<SimpleInventoryMyPermission> SimpleInventoryMyPermission::fromResult(const MyResult &result)
{
    return result.dataToObject<SimpleInventoryMyPermission>();
}

QCoro::Task<MyResult> SimpleInventoryMyPermission::request(const QString &branchId)
{
    return Utils::request(stockUrl(u"permission/mine"_s, branchQuery(branchId)));
}

// Holds the same switches as the member's own permission except canManagePermissions, which is
// neither read nor sent here.
Parsed<SimpleInventoryPermissionMember> SimpleInventoryPermissionMember::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    SimpleInventoryPermissionMember member;
    member.branchMemberId = r.defaulted<QString>("branchMemberId", QString());
    member.memberName = r.defaulted<QString>("memberName", QString());
    member.isEnabled = r.defaulted<bool>("isEnabled", false);
    member.canPurchase = r.defaulted<bool>("canPurchase", false);
    member.canLoss = r.defaulted<bool>("canLoss", false);
    member.canMovement = r.defaulted<bool>("canMovement", false);
    member.canCount = r.defaulted<bool>("canCount", false);
    member.canViewHistory = r.defaulted<bool>("canViewHistory", false);
    return r.finish(std::move(member));
}

Parsed<QList<SimpleInventoryPermissionMember>> SimpleInventoryPermissionMember::listFromResult(
    const MyResult &result)
{
    return result.dataToList<SimpleInventoryPermissionMember>();
}

// Sends every switch, not just a changed one, so the object must hold the member's full current
// rights. The name is for display and is left out.
OrderedJson SimpleInventoryPermissionMember::toMap() const
{
    return OrderedJson::object({{u"branchMemberId"_s, branchMemberId},
                                {u"isEnabled"_s, isEnabled},
                                {u"canPurchase"_s, canPurchase},
                                {u"canLoss"_s, canLoss},
                                {u"canMovement"_s, canMovement},
                                {u"canCount"_s, canCount},
                                {u"canViewHistory"_s, canViewHistory}});
}

QCoro::Task<MyResult> SimpleInventoryPermissionMember::requestMembers(const QString &branchId)
{
    return Utils::request(stockUrl(u"permission/members"_s, branchQuery(branchId)));
}

// The body is built during the call, as this function is not itself a coroutine, so the member
// passed in need not live until the reply.
QCoro::Task<MyResult> SimpleInventoryPermissionMember::requestSet(const SimpleInventoryPermissionMember &member)
{
    return Utils::request(stockUrl(u"permission"_s), HttpRequestType::put, member.toMap());
}
