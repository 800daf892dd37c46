/*
 * Reads branches from JSON, writes them back for create and update, and builds the requests for
 * them. It also keeps the one current branch of the running program, which setCurrent() replaces
 * and current() hands out by reference. The floor helpers give callers a usable floor and the next
 * free number even when the branch has no floors. Reading accepts many absent keys and fills in
 * defaults, while writing sends only part of the fields.
 */
#include "models/branch.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"
#include "models/durationJson.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A decimal number sent as a text; absent, null or empty gives the fallback's value.
double readCoordinate(json::Reader &r, const char *key, const QString &fallback)
{
    // Absent and null are folded into the empty text, so one test picks the fallback: "47.9" is
    // parsed as given, null parses the default coordinate. The fallback passes the same checks
    // below.
    const QString given = r.nullable<QString>(key).value_or(QString());
    const QString text = given.isEmpty() ? fallback : given;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        r.fail(key, u"expected a decimal number in the text"_s);
        return 0;
    }
    return value;
}

QString timeText(Branch::Time time)
{
    return Utils::durationToString(time);
}

}  // namespace

Parsed<Branch> Branch::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Branch branch;
    branch.id = r.required<QString>("id");
    branch.code = r.nullable<QString>("code");
    branch.name = r.required<QString>("name");
    branch.masterId = r.required<QString>("masterId");
    branch.masterName = r.nullable<QString>("masterName");
    branch.masterLogoUrl = r.nullable<QString>("masterLogoUrl");
    branch.openHour = json::readDuration(r, "openHour");
    branch.closedHour = json::readDuration(r, "closedHour");
    branch.pickupOpenHour = json::readDuration(r, "pickupOpenHour");
    branch.pickupClosedHour = json::readDuration(r, "pickupClosedHour");
    branch.deliveryOpenHour = json::readDuration(r, "deliveryOpenHour");
    branch.deliveryClosedHour = json::readDuration(r, "deliveryClosedHour");
    branch.basePrice = r.defaulted<double>("basePrice", 0);
    branch.vipTable = r.defaulted<QString>("vipTable", QString());
    branch.vipPercent = r.defaulted<double>("vipPercent", 0);
    branch.unitPrice = r.defaulted<double>("unitPrice", 0);
    branch.latitude = readCoordinate(r, "latitude", branchDefaults::latitude);
    branch.longitude = readCoordinate(r, "longitude", branchDefaults::longitude);
    branch.isCalcBalance = r.defaulted<bool>("isCalcBalance", false);
    branch.isPackageAutoSelected = r.defaulted<bool>("isPackageAutoSelected", false);
    // The one flag that is on when its key is absent; the others here start off.
    branch.isPickup = r.defaulted<bool>("isPickup", true);
    branch.isDelivery = r.defaulted<bool>("isDelivery", false);
    branch.isFoodPlan = r.defaulted<bool>("isFoodPlan", false);
    branch.hasCustomer = r.defaulted<bool>("hasCustomer", false);
    // Kept unset when absent, so that a missing number is not mistaken for 0.
    branch.conusStartNo = r.nullable<int>("conusStartNo");
    branch.conusEndNo = r.nullable<int>("conusEndNo");
    branch.saleNoType = r.defaulted<SaleNoType>("saleNoType", SaleNoType::custom);
    branch.floors = r.defaulted<QList<BranchFloor>>("floors", {});
    branch.roomCharge = r.nullable<RoomCharge>("roomCharge");
    branch.restaurantTitle = r.defaulted<QString>("restaurantTitle", QString());
    branch.pickupTitle = r.defaulted<QString>("pickupTitle", QString());
    // Read but not kept; both keys may be absent.
    r.nullable<bool>("isActive");
    r.nullable<QString>("countryId");
    return r.finish(std::move(branch));
}

// Goes from JSON to floors; toMapFloors() is the way back.
Parsed<QList<BranchFloor>> Branch::floorsMapToJson(const QJsonValue &value)
{
    return json::readOptionalList<BranchFloor>(value);
}

// The body of both create and update. The code, the master's name and logo, the VIP table and
// percent, the balance, food plan and customer flags and the room charge are read but not sent, so
// changes to them are not saved this way. `saleNoType` goes out as its index, which makes the
// order of that enum part of the format.
OrderedJson Branch::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"name"_s, name},
                                {u"masterId"_s, masterId},
                                {u"openHour"_s, timeText(openHour)},
                                {u"closedHour"_s, timeText(closedHour)},
                                {u"pickupOpenHour"_s, timeText(pickupOpenHour)},
                                {u"pickupClosedHour"_s, timeText(pickupClosedHour)},
                                {u"deliveryOpenHour"_s, timeText(deliveryOpenHour)},
                                {u"deliveryClosedHour"_s, timeText(deliveryClosedHour)},
                                {u"isPickup"_s, isPickup},
                                {u"basePrice"_s, basePrice},
                                {u"unitPrice"_s, unitPrice},
                                {u"latitude"_s, latitude},
                                {u"longitude"_s, longitude},
                                {u"isPackageAutoSelected"_s, isPackageAutoSelected},
                                {u"isDelivery"_s, isDelivery},
                                {u"conusStartNo"_s, conusStartNo},
                                {u"conusEndNo"_s, conusEndNo},
                                {u"saleNoType"_s, enumIndex(saleNoType)},
                                {u"floors"_s, toMapFloors()},
                                {u"restaurantTitle"_s, restaurantTitle},
                                {u"pickupTitle"_s, pickupTitle}});
}

OrderedJson Branch::toMapFloors() const
{
    return OrderedJson::arrayOf(floors, [](const BranchFloor &floor) { return floor.toMap(); });
}

Parsed<QList<Branch>> dataToBranches(const MyResult &result)
{
    return result.dataToList<Branch>();
}

Parsed<Branch> dataToBranch(const MyResult &result)
{
    return result.dataToObject<Branch>();
}

namespace {

// A static inside a function is built on first use, so other statics can ask for it during
// start-up whatever their order. Until setCurrent() is called it is a default-made branch.
Branch &kioskBranch()
{
    static Branch branch;
    return branch;
}

}  // namespace

// The reference is to the shared object: after setCurrent() it shows the new branch, and
// references taken into its lists may no longer be valid. Copy whatever must outlast a switch,
// such as across a co_await.
const Branch &Branch::current()
{
    return kioskBranch();
}

void Branch::setCurrent(const Branch &branch)
{
    // Assigns in place and emits no signal, so users of the current branch have to read it again
    // themselves.
    kioskBranch() = branch;
}

Branch Branch::newBranch()
{
    Branch branch;
    // One default-made floor, so that a new branch has an entry in `floors` to edit and send.
    branch.floors = {BranchFloor()};
    return branch;
}

// Gives a copy, so changing it does not change `floors`. For a branch without floors it is a fresh
// one carrying this branch's id, which is not added to the list.
BranchFloor Branch::floor() const
{
    if (!floors.isEmpty()) {
        return floors.first();
    }
    BranchFloor floor;
    floor.branchId = id;
    return floor;
}

int Branch::newFloorNo() const
{
    // Also keeps the search below from dereferencing the end of an empty list.
    if (floors.isEmpty()) {
        return 1;
    }
    // Counts on from the highest number, not from the size: floors 1 and 3 give 4, where the size
    // plus one would give 3 again. The list need not be sorted.
    const auto highest = std::max_element(floors.begin(), floors.end(),
                                          [](const BranchFloor &a, const BranchFloor &b) { return a.floorNo < b.floorNo; });
    return highest->floorNo + 1;
}

QCoro::Task<MyResult> Branch::request(const QString &id)
{
    return Utils::request(utils::myUrl(u"branch"_s, apiRequest::query({{u"id"_s, id}})));
}

QCoro::Task<MyResult> Branch::requestBranches(const QString &masterId)
{
    return Utils::request(utils::myUrl(u"branches"_s, apiRequest::query({{u"masterId"_s, masterId}})));
}

QCoro::Task<MyResult> Branch::requestCreate() const
{
    return Utils::request(utils::myUrl(u"branch"_s), HttpRequestType::post, toMap());
}

// `field` goes only into the query; the body is the whole map whatever it names.
QCoro::Task<MyResult> Branch::requestUpdate(const QString &field) const
{
    return Utils::request(utils::myUrl(u"branch"_s, apiRequest::query({{u"field"_s, field}})),
                          HttpRequestType::put, toMap());
}

// The branch is named by its id in the query, and no body is sent.
QCoro::Task<MyResult> Branch::requestDelete() const
{
    return Utils::request(utils::myUrl(u"branch"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}
