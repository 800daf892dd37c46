// What the manager's home and product screens change at the back office: a branch's hours and
// order kinds (only the part the update names: the body lacks the flags it does not carry), the
// owner's registration of a device as a branch's manager, a device's roles unbound, and a branch
// product's visibility (a group's for all its products), price, bonus and sale window.

#include "demoWorld.h"
#include "routes.h"
#include "signIns.h"

#include "support/fakeBackOffice.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

// The keys each `field` of a branch update changes.
QStringList branchKeys(const QString &field)
{
    if (field == u"times"_s) {
        return {u"openHour"_s, u"closedHour"_s};
    }
    if (field == u"pickupTimes"_s) {
        return {u"pickupOpenHour"_s, u"pickupClosedHour"_s};
    }
    if (field == u"deliveryTimes"_s) {
        return {u"deliveryOpenHour"_s, u"deliveryClosedHour"_s};
    }
    if (field == u"isPickup"_s || field == u"isDelivery"_s) {
        return {field};
    }
    return {};
}

QJsonObject *demoBranch(DemoWorld &world, const QString &id)
{
    if (world.business.dineIn.value(u"id"_s).toString() == id) {
        return &world.business.dineIn;
    }
    return world.business.pickup.value(u"id"_s).toString() == id ? &world.business.pickup : nullptr;
}

// Every product with that id, or of the group with that id, takes `change`.
template <typename Change>
int changeProducts(DemoWorld &world, const QString &id, Change change)
{
    int changed = 0;
    for (qsizetype i = 0; i < world.catalogue.products.size(); ++i) {
        QJsonObject product = world.catalogue.products.at(i).toObject();
        if (product.value(u"id"_s).toString() == id || product.value(u"groupId"_s).toString() == id) {
            change(product);
            world.catalogue.products.replace(i, product);
            ++changed;
        }
    }
    return changed;
}

void installBranchEdits(FakeBackOffice &office, DemoWorld &world)
{
    office.on("PUT", u"branch"_s, [&world](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        QJsonObject *branch = demoBranch(world, body.value(u"id"_s).toString());
        const QStringList keys = branchKeys(formValue(request.query, u"field"_s));
        if (!branch || keys.isEmpty()) {
            return FakeResponse::error(u"Салбар олдсонгүй"_s);
        }
        for (const QString &key : keys) {
            branch->insert(key, body.value(key));
        }
        return FakeResponse::envelope(*branch);
    });
    // Only the business's owner makes a device a branch's manager.
    office.on("POST", u"branch/member"_s, [&world](const RecordedRequest &request) {
        const std::optional<Account> account = world.signIns.accountOf(request);
        if (!account) {
            return FakeResponse::raw(401);
        }
        if (account->phone != world.staff.owner().phone) {
            return FakeResponse::error(u"Салбарын эзэмшигч биш байна"_s);
        }
        return FakeResponse::envelope();
    });
    office.on("PUT", u"branch/member"_s, [&world](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        if (formValue(request.query, u"field"_s) == u"deviceId"_s && body.value(u"deviceId"_s).toString().isEmpty()) {
            world.unboundMembers.insert(body.value(u"id"_s).toString());
        }
        return FakeResponse::envelope();
    });
}

void installBranchProducts(FakeBackOffice &office, DemoWorld &world)
{
    office.on("GET", u"branch/menu/item/visible"_s, [&world](const RecordedRequest &request) {
        const bool active = formValue(request.query, u"isActive"_s) == u"true"_s;
        const int changed = changeProducts(world, formValue(request.query, u"id"_s),
                                           [active](QJsonObject &product) { product.insert(u"isActive"_s, active); });
        return changed > 0 ? FakeResponse::envelope() : FakeResponse::error(u"Бараа олдсонгүй"_s);
    });
    office.on("PUT", u"branch/menu/item/update"_s, [&world](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        const int changed = changeProducts(world, body.value(u"id"_s).toString(), [&body](QJsonObject &product) {
            product.insert(u"price"_s, body.value(u"price"_s));
            product.insert(u"refundAmount"_s, body.value(u"refundAmount"_s));
        });
        return changed > 0 ? FakeResponse::envelope() : FakeResponse::error(u"Бараа олдсонгүй"_s);
    });
    // The body carries price 0 and inactive: only the window changes.
    office.on("PUT", u"branch/product"_s, [&world](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        if (formValue(request.query, u"field"_s) != u"timeLimit"_s) {
            return FakeResponse::error(u"Талбар олдсонгүй"_s);
        }
        const int changed = changeProducts(world, body.value(u"productId"_s).toString(), [&body](QJsonObject &product) {
            product.insert(u"startTime"_s, body.value(u"startTime"_s));
            product.insert(u"endTime"_s, body.value(u"endTime"_s));
        });
        return changed > 0 ? FakeResponse::envelope() : FakeResponse::error(u"Бараа олдсонгүй"_s);
    });
}

}  // namespace

void installManagerRoutes(FakeBackOffice &office, DemoWorld &world)
{
    installBranchEdits(office, world);
    installBranchProducts(office, world);
}

}  // namespace sandbox
