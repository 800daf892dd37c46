/*
 * Reads a branch's floors from JSON, writes them back, and sends changes to the back office. The
 * three changes share the path "branch/floor" and differ by HTTP method: create and update send
 * the row that toMap builds as their body, while delete sends no body and names the floor in the
 * query.
 */
#include "models/branchFloor.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<BranchFloor> BranchFloor::fromJson(const QJsonObject &json)
{
    // The reader hands back plain values, so a missing key does not show at the field; the outcome
    // is known only from finish.
    json::Reader r(json);
    BranchFloor floor;
    floor.id = r.required<QString>("id");
    floor.branchId = r.required<QString>("branchId");
    floor.floorNo = r.required<int>("floorNo");
    floor.startTableNo = r.required<int>("startTableNo");
    floor.endTableNo = r.required<int>("endTableNo");
    return r.finish(std::move(floor));
}

OrderedJson BranchFloor::toMap() const
{
    // The id goes along on create too, where a floor made here still has it empty.
    return OrderedJson::object({{u"id"_s, id},
                                {u"branchId"_s, branchId},
                                {u"floorNo"_s, floorNo},
                                {u"startTableNo"_s, startTableNo},
                                {u"endTableNo"_s, endTableNo}});
}

Parsed<BranchFloor> dataToBranchFloor(const MyResult &result)
{
    return result.dataToObject<BranchFloor>();
}

QCoro::Task<MyResult> BranchFloor::requestCreate() const
{
    return Utils::request(utils::myUrl(u"branch/floor"_s), HttpRequestType::post, toMap());
}

QCoro::Task<MyResult> BranchFloor::requestUpdate() const
{
    return Utils::request(utils::myUrl(u"branch/floor"_s), HttpRequestType::put, toMap());
}

QCoro::Task<MyResult> BranchFloor::requestDelete() const
{
    return Utils::request(utils::myUrl(u"branch/floor"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}
