// A business is known by its code, a branch by its code among the business's branches, a person
// by the phone among the business's people, and people added to a branch by their ids on it.

#include "inventory/models/creating/inventoryTables.h"

#include "inventory/models/creating/createdRecords.h"
#include "inventory/models/iBranch.h"
#include "inventory/models/iMaster.h"
#include "inventory/models/iMember.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;
using inventoryCreated::textOf;

namespace {

CreatedLookUp inventoryMasterCreated(const SentCreate &sent)
{
    const QString code = sent.bodyText(u"code"_s);
    return creatingRoutes::inList(code, [code] { return IMaster::getMaster(code); }, sent, u"code"_s);
}

CreatedLookUp inventoryBranchesCreated(const SentCreate &sent)
{
    const QJsonArray branches = sent.body.toArray();
    const QString masterId = textOf(branches.at(0)[u"masterId"_s]);
    return {.scope = masterId,
            .load = [masterId] { return IBranch::getBranches(masterId, false); },
            .find = [branches](const MyResult &now, const MyResult &) {
                return inventoryCreated::everyOne(now.dataValue(), branches, u"code"_s);
            }};
}

// The branch, once it holds every person sent.
CreatedLookUp inventoryBranchPeopleCreated(const SentCreate &sent)
{
    const QString masterId = sent.queryValue(u"masterId"_s);
    const QString branchId = sent.queryValue(u"branchId"_s);
    QStringList people;
    for (const QJsonValue &person : sent.body.toArray()) {
        people << textOf(person[u"oid"_s]);
    }
    return {.scope = branchId,
            .load = [masterId] { return IBranch::getBranches(masterId, true); },
            .find = [branchId, people](const MyResult &now, const MyResult &) -> std::optional<QJsonValue> {
                for (const QJsonValue &branch : now.dataValue().toArray()) {
                    if (textOf(branch[u"oid"_s]) != branchId) {
                        continue;
                    }
                    QStringList there;
                    for (const QJsonValue &person : branch[u"employees"_s].toArray()) {
                        there << textOf(person[u"oid"_s]);
                    }
                    const bool all = std::all_of(people.cbegin(), people.cend(),
                                                 [&there](const QString &id) { return there.contains(id); });
                    return all ? std::optional(branch) : std::nullopt;
                }
                return std::nullopt;
            }};
}

CreatedLookUp inventoryPeopleCreated(const SentCreate &sent)
{
    const QString masterId = sent.queryValue(u"masterId"_s);
    const QJsonArray people = sent.body.toArray();
    return {.scope = masterId,
            .load = [masterId] { return IEmployee::getEmployees(masterId); },
            .find = [people](const MyResult &now, const MyResult &) {
                return inventoryCreated::everyOne(now.dataValue(), people, u"phone"_s);
            }};
}

CreatedLookUp inventoryPersonCreated(const SentCreate &sent)
{
    const QString masterId = sent.queryValue(u"masterId"_s);
    return creatingRoutes::inList(masterId, [masterId] { return IEmployee::getEmployees(masterId); }, sent,
                                  u"phone"_s);
}

}  // namespace

CreatingTable inventoryOrganisationRoutes()
{
    const RequestApi inventory = RequestApi::inventory;
    return {.creating = {{.api = inventory, .route = u"master"_s, .lookUp = inventoryMasterCreated},
                         {.api = inventory, .route = u"branches"_s, .lookUp = inventoryBranchesCreated},
                         {.api = inventory, .route = u"branch/employees"_s, .lookUp = inventoryBranchPeopleCreated},
                         {.api = inventory, .route = u"employees"_s, .lookUp = inventoryPeopleCreated},
                         {.api = inventory, .route = u"employee"_s, .lookUp = inventoryPersonCreated}},
            // A sign-in and its renewal make no record. The service keeps one person per phone:
            // an administrator's registration sent again is answered "Хэрэглэгч бүртгэлтэй
            // байна!", which the form takes as registered (and it comes before any sign-in, so
            // nothing could be read to look for it).
            .repeatable = {{.api = inventory, .route = u"authenticate"_s},
                           {.api = inventory, .route = u"refresh-token"_s},
                           {.api = inventory, .route = u"admin"_s}}};
}
