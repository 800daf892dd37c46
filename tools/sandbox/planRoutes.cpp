#include "demoWorld.h"
#include "routes.h"

#include "support/fakeBackOffice.h"
#include "support/fakePlan.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;

namespace sandbox {

namespace {

// Today the dine-in branch has sold some of each planned product: a few are running low and
// one is sold past its plan, so every colour of what is left shows.
void seedTodaysPlan(DemoWorld &world)
{
    const QString branchId = world.business.dineIn[u"id"_s].toString();
    const QDate today = QDate::currentDate();
    if (!world.plans.create(branchId, today)) {
        return;
    }
    const std::optional<QJsonObject> plan = world.plans.plan(branchId, today);
    // Sold of the 20 planned: 18 and 14 left (orange), 8 left and 3 too many (red).
    const qint64 sold[] = {2, 6, 12, 23};
    int index = 0;
    for (const QJsonValue product : (*plan)[u"products"_s].toArray()) {
        world.plans.setSold(product[u"planItemId"_s].toString(), sold[index++ % 4]);
    }
}

}  // namespace

void installPlanRoutes(FakeBackOffice &office, DemoWorld &world)
{
    // A plan is made from the branch's menu as the branch sells it.
    world.plans.setMenuSource([&world](const QString &branchId) {
        const QJsonObject branch = findDemoBranch(world, branchId);
        if (branch.isEmpty()) {
            return QJsonObject();
        }
        const QJsonArray sold = world.liveCatalogue.branchProducts(world.business.id, branchId);
        return world.catalogue.menu(demoMenuStyle(world, branch), sold);
    });
    world.plans.install(office);
    seedTodaysPlan(world);
}

}  // namespace sandbox
