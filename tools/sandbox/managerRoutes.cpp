// What the manager's product screens change at the back office: a branch product's visibility
// (a group's for all its products), price, bonus and sale window. The branch's hours, order kinds
// and members are the owner store's.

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
    installBranchProducts(office, world);
}

}  // namespace sandbox
