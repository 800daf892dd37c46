/*
 * Turns business records from and into JSON and sends the requests that list, create, change,
 * review and delete them. Answers become records through dataToMasters or dataToMaster, while
 * changes leave as one of three bodies: toMap for edits, toMapCreate for a new business and
 * toStatusMap for the review state. The request methods are const or static and hand back the
 * result of Utils::request unread. A successful change is therefore not copied into the record
 * here; that is left to the caller.
 */
#include "models/master.h"

#include "core/json.h"
#include "core/theme.h"
#include "core/utils.h"
#include "models/apiRequest.h"
#include "models/member.h"

using namespace Qt::StringLiterals;

namespace {

// Takes the list by value because each branch is moved out of it into its own handle, in the same
// order. Copies of a Master then share their Branch objects: a change made through one copy shows
// in the others.
QList<std::shared_ptr<Branch>> shared(QList<Branch> branches)
{
    QList<std::shared_ptr<Branch>> handles;
    handles.reserve(branches.size());
    for (Branch &branch : branches) {
        handles.append(std::make_shared<Branch>(std::move(branch)));
    }
    return handles;
}

// Both review requests end here. The new status is an argument, so the record keeps its old status
// even after the server has accepted the change.
QCoro::Task<MyResult> putStatus(const Master &master, MasterStatus status)
{
    return Utils::request(
        utils::myUrl(u"master"_s, apiRequest::query({{u"field"_s, u"status"_s}})),
        HttpRequestType::put, master.toStatusMap(status));
}

}  // namespace

BussinessType BussinessType::restaurant()
{
    return {u"74dc36e3-8901-4abe-b6fb-d8202ea8bb69"_s, u"Ресторан"_s};
}

OrderedJson BussinessType::toMap() const
{
    return OrderedJson::object({{u"id"_s, id}, {u"name"_s, name}});
}

// One Reader goes through all keys and finish gives the outcome, so no field is checked on its
// own. The defaulted keys name their fallback here: empty text, "mn", false or no branches. Fields
// that screens fill, such as groupId and snsAccounts, keep their initial values, so assigning a
// parsed record over an edited one loses them.
Parsed<Master> Master::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Master master;
    master.id = r.required<QString>("id");
    master.code = r.required<QString>("code");
    master.name = r.required<QString>("name");
    // A Master built in code starts with empty text here, while a parsed one can hold no value at
    // all. Code that tests for presence must expect both; the bank fields below behave the same
    // way.
    master.vipProductId = r.nullable<QString>("vipProductId");
    master.currency = r.required<int>("currency");
    master.giveVat = r.required<bool>("giveVat");
    master.status = r.required<MasterStatus>("status");
    master.statusNote = r.nullable<QString>("statusNote");
    master.entityType = r.required<EntityType>("entityType");
    master.entityCode = r.defaulted<QString>("entityCode", QString());
    master.entityName = r.defaulted<QString>("entityName", QString());
    master.isVatPayer = r.required<bool>("isVatPayer");
    master.isCityPayer = r.required<bool>("isCityPayer");
    master.bankId = r.nullable<QString>("bankId");
    master.bankName = r.nullable<QString>("bankName");
    master.bankCode = r.nullable<QString>("bankCode");
    master.bankAccount = r.nullable<QString>("bankAccount");
    master.bankAccountName = r.nullable<QString>("bankAccountName");
    master.logoUrl = r.defaulted<QString>("logoUrl", QString());
    master.isDefault = r.required<bool>("isDefault");
    master.defaultColor = r.required<QString>("defaultColor");
    master.backgroundColor = r.required<QString>("backgroundColor");
    master.textColor = r.required<QString>("textColor");
    master.productModel = r.required<MenuModel>("productModel");
    master.productPadding = r.required<double>("productPadding");
    master.productRadius = r.required<double>("productRadius");
    master.kioskGroupModel = r.required<MenuGroupModel>("kioskGroupModel");
    master.groupModel = r.required<MenuGroupModel>("groupModel");
    master.groupPadding = r.required<double>("groupPadding");
    master.groupRadius = r.required<double>("groupRadius");
    master.groupIconColor = r.required<QString>("groupIconColor");
    master.lang = r.defaulted<QString>("lang", u"mn"_s);
    master.hasSubProduct = r.defaulted<bool>("hasSubProduct", false);
    master.hasSimpleInventory = r.defaulted<bool>("hasSimpleInventory", false);
    master.branches = shared(r.defaulted<QList<Branch>>("branches", {}));
    return r.finish(std::move(master));
}

// Enums travel as their index, so reordering an enum changes what is sent. A new field of the
// record has to be added both here and in fromJson to make the round trip.
OrderedJson Master::toMap(const QString &password) const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"name"_s, name},
                                {u"code"_s, code},
                                {u"isDefault"_s, isDefault},
                                {u"vipProductId"_s, vipProductId},
                                {u"currency"_s, currency},
                                {u"giveVat"_s, giveVat},
                                {u"entityType"_s, enumIndex(entityType)},
                                {u"entityCode"_s, entityCode},
                                {u"entityName"_s, entityName},
                                {u"isVatPayer"_s, isVatPayer},
                                {u"isCityPayer"_s, isCityPayer},
                                {u"bankId"_s, bankId},
                                {u"bankAccount"_s, bankAccount},
                                {u"bankAccountName"_s, bankAccountName},
                                {u"logoUrl"_s, logoUrl},
                                {u"defaultColor"_s, defaultColor},
                                {u"backgroundColor"_s, backgroundColor},
                                {u"textColor"_s, textColor},
                                {u"productModel"_s, enumIndex(productModel)},
                                {u"productPadding"_s, productPadding},
                                {u"productRadius"_s, productRadius},
                                {u"kioskGroupModel"_s, enumIndex(kioskGroupModel)},
                                {u"groupModel"_s, enumIndex(groupModel)},
                                {u"groupId"_s, groupId},
                                {u"groupPadding"_s, groupPadding},
                                {u"groupRadius"_s, groupRadius},
                                {u"groupIconColor"_s, groupIconColor},
                                {u"password"_s, password},
                                {u"lang"_s, lang}});
}

// The name comes from nameForCreate, not from name, and no id is sent because the server's answer
// brings it. When no kind of business is chosen, its key is still present with an explicit null.
OrderedJson Master::toMapCreate() const
{
    return OrderedJson::object({{u"name"_s, nameForCreate},
                                {u"lang"_s, lang},
                                {u"bussinessType"_s, bussinessType ? bussinessType->toMap() : OrderedJson(nullptr)},
                                {u"emergencyContact"_s, emergencyContact},
                                {u"mail"_s, mail}});
}

// Only the id and the index of the new status are sent, so unsaved edits in the record do not
// travel with a status change.
OrderedJson Master::toStatusMap(MasterStatus newStatus) const
{
    return OrderedJson::object({{u"id"_s, id}, {u"status"_s, enumIndex(newStatus)}});
}

QColor Master::statusColor() const
{
    // The two waiting states share one orange. Statuses without a case of their own, addForReview
    // among them, take the theme's outline colour, which is looked up on each call.
    switch (status) {
    case MasterStatus::pending:
    case MasterStatus::inReview:
        return QColor(244, 132, 26);
    case MasterStatus::rejected: {
        QColor red(209, 6, 6);
        // The constructor above leaves the colour opaque; 0.87 lowers its alpha to about 222 of
        // 255.
        red.setAlphaF(0.87f);
        return red;
    }
    default:
        return Theme::colors().outline;
    }
}

QCoro::Task<MyResult> Master::requestMasters()
{
    return Utils::request(utils::myUrl(u"masters"_s));
}

// Not a coroutine itself: the body is built before the task is returned, so later edits to the
// record do not reach this request. The other request methods here work the same way, which is why
// they can take their arguments by reference. The record's own id stays as it was; createMaster
// reads the new one from the answer.
QCoro::Task<MyResult> Master::requestCreate() const
{
    return Utils::request(utils::myUrl(u"master"_s), HttpRequestType::post, toMapCreate());
}

// The query names one field, yet the body is the whole record as it stands now, including edits to
// other fields. The password in it is empty text, so a bank account change goes through
// requestUpdateBankInfo instead.
QCoro::Task<MyResult> Master::requestUpdate(const QString &field) const
{
    return Utils::request(utils::myUrl(u"master"_s, apiRequest::query({{u"field"_s, field}})),
                          HttpRequestType::put, toMap());
}

// Differs from requestUpdate with "bankInfo" only in that the body's password is filled in.
QCoro::Task<MyResult> Master::requestUpdateBankInfo(const QString &password) const
{
    return Utils::request(utils::myUrl(u"master"_s, apiRequest::query({{u"field"_s, u"bankInfo"_s}})),
                          HttpRequestType::put, toMap(password));
}

QCoro::Task<MyResult> Master::requestDelete(const QString &password) const
{
    // The back office takes the password in the query; the request path never prints it.
    return Utils::request(
        utils::myUrl(u"master/delete"_s,
                     apiRequest::query({{u"id"_s, id}, {u"password"_s, password}})),
        HttpRequestType::delete_);
}

// Sends just the id, so edits not yet saved from this record are not part of the request.
QCoro::Task<MyResult> Master::requestDuplicate() const
{
    return Utils::request(
        utils::myUrl(u"master/duplicate"_s, apiRequest::query({{u"id"_s, id}})),
        HttpRequestType::post);
}

// Works by id and touches no loaded record: the former default keeps its isDefault flag until the
// caller changes it or loads the list again.
QCoro::Task<MyResult> Master::requestSetIsDefault(const QString &masterId)
{
    return Utils::request(
        utils::myUrl(u"master/isDefault"_s, apiRequest::query({{u"id"_s, masterId}})),
        HttpRequestType::put);
}

QCoro::Task<MyResult> Master::requestPending() const
{
    return putStatus(*this, MasterStatus::pending);
}

// Withdrawing sets the status back to addForReview, the value a new Master starts with.
QCoro::Task<MyResult> Master::requestCancelStatus() const
{
    return putStatus(*this, MasterStatus::addForReview);
}

// Unlike requestUpdate, this needs no loaded record: the id and the new name travel in the query
// and there is no body.
QCoro::Task<MyResult> Master::requestUpdateName(const QString &masterId, const QString &name)
{
    return Utils::request(
        utils::myUrl(u"master/name"_s, apiRequest::query({{u"id"_s, masterId}, {u"name"_s, name}})),
        HttpRequestType::put);
}

// The business is named by "masterId" in the query, where most requests above use "id". The answer
// carries the stored image, which createMaster decodes with dataToMyImage to get its address.
QCoro::Task<MyResult> Master::requestLogoChange(const QString &masterId,
                                                const QString &imageBase64)
{
    return Utils::request(
        utils::myUrl(u"master/logo"_s, apiRequest::query({{u"masterId"_s, masterId}})),
        HttpRequestType::post, Member::toMapImageBase64(imageBase64));
}

// Only a missing branch becomes the text null; a branch id that is present but empty is passed on
// as empty text.
QCoro::Task<MyResult> Master::requestProducts(const QString &masterId,
                                              const std::optional<QString> &branchId)
{
    return Utils::request(utils::myUrl(
        u"products"_s, apiRequest::query({{u"masterId"_s, masterId},
                                          {u"branchId"_s, branchId.value_or(u"null"_s)}})));
}

Parsed<QList<Master>> dataToMasters(const MyResult &result)
{
    return result.dataToList<Master>();
}

// An answer without data still parses, into an empty business, so a parsed value does not prove
// that the request succeeded. Check the result's status first, as createMaster does.
Parsed<Master> dataToMaster(const MyResult &result)
{
    return result.dataToObject<Master>();
}
