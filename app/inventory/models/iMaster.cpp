/*
 * Reads and writes businesses of the inventory service and builds the requests that check, fetch
 * and register them. To register one, fromMaster turns a main business into an IMaster without
 * ids, and createMaster posts its JSON, branches included. Afterwards the business is looked up by
 * its code, which is why fromMaster copies the code unchanged.
 */
#include "inventory/models/iMaster.h"

#include "core/json.h"
#include "core/utils.h"
#include "inventory/inventoryApi.h"
#include "models/branch.h"
#include "models/master.h"

using namespace Qt::StringLiterals;

Parsed<IMaster> IMaster::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    IMaster master;
    master.oid = r.required<QString>("oid");
    master.name = r.required<QString>("name");
    master.code = r.required<QString>("code");
    master.branches = r.defaulted<QList<IBranch>>("branches", {});
    return r.finish(std::move(master));
}

OrderedJson IMaster::toJson() const
{
    // An empty id means not stored yet and is written as null.
    const std::optional<QString> stored = oid.isEmpty() ? std::nullopt : std::optional(oid);
    return OrderedJson::object(
        {{u"oid"_s, stored},
         {u"name"_s, name},
         {u"code"_s, code},
         {u"branches"_s, OrderedJson::arrayOf(branches, [](const IBranch &b) { return b.toJson(); })}});
}

IMaster IMaster::fromMaster(const Master &master)
{
    IMaster inventory;
    inventory.name = master.name;
    inventory.code = master.code;
    // Each pointer is dereferenced, so the list must hold no null entries.
    for (const std::shared_ptr<Branch> &branch : master.branches) {
        IBranch registered;
        // Sets an empty id, not a missing one. toJson writes null for both, but operator== tells
        // them apart.
        registered.oid = QString();
        registered.name = branch->name;
        // A main branch without a code gets an empty one, so the field is set in every branch
        // built here.
        registered.code = branch->code.value_or(QString());
        registered.masterId = branch->masterId;
        inventory.branches.append(registered);
    }
    return inventory;
}

QCoro::Task<MyResult> IMaster::checkMaster(const QString &code)
{
    return InventoryApi::request(inventoryUrl(u"master/check"_s, u"&code="_s + utils::queryValue(code)));
}

QCoro::Task<MyResult> IMaster::getMaster(const QString &code)
{
    return InventoryApi::request(inventoryUrl(u"master"_s, u"&code="_s + utils::queryValue(code)));
}

QCoro::Task<MyResult> IMaster::createMaster(const IMaster &master)
{
    return InventoryApi::request(inventoryUrl(u"master"_s), HttpRequestType::post, master.toJson());
}

QCoro::Task<MyResult> IMaster::getDependentMasters()
{
    return InventoryApi::request(inventoryUrl(u"dependent/masters"_s));
}

Parsed<QList<IMaster>> dataToIMasters(const MyResult &result)
{
    // Fits answers whose data is a list, such as getMaster's; checkMaster's data is an object and
    // needs its own reading.
    return result.dataToList<IMaster>();
}
