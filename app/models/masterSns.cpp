/*
 * Converts one social account of a business from and to JSON and sends the requests that list,
 * create, change and delete accounts. Creating and changing share one path and body and differ
 * only in the HTTP method.
 */
#include "models/masterSns.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<MasterSns> MasterSns::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    MasterSns account;
    account.id = r.defaulted<QString>("id", QString());
    account.masterId = r.defaulted<QString>("masterId", QString());
    // A missing type is read as index 0, while an index outside the enum becomes other, so an
    // unknown kind does not by itself make the account unreadable.
    account.type = enumFromIndex<SnsType>(r.defaulted<qint64>("type", 0)).value_or(SnsType::other);
    account.url = r.defaulted<QString>("url", QString());
    return r.finish(std::move(account));
}

OrderedJson MasterSns::toMap() const
{
    return OrderedJson::object({{u"id"_s, id}, {u"masterId"_s, masterId}, {u"type"_s, enumIndex(type)}, {u"url"_s, url}});
}

QCoro::Task<MyResult> MasterSns::requestItems(const QString &masterId)
{
    return Utils::request(
        utils::myUrl(u"master/sns/items"_s, apiRequest::query({{u"masterId"_s, masterId}})));
}

// masterId must be set beforehand; createMaster fills it in once the business has its id.
QCoro::Task<MyResult> MasterSns::requestCreate() const
{
    return Utils::request(utils::myUrl(u"master/sns"_s), HttpRequestType::post, toMap());
}

QCoro::Task<MyResult> MasterSns::requestUpdate() const
{
    return Utils::request(utils::myUrl(u"master/sns"_s), HttpRequestType::put, toMap());
}

QCoro::Task<MyResult> MasterSns::requestDelete() const
{
    return Utils::request(utils::myUrl(u"master/sns"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}

Parsed<QList<MasterSns>> dataToMasterSnsList(const MyResult &result)
{
    return result.dataToList<MasterSns>();
}
