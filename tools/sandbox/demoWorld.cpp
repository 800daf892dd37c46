#include "demoWorld.h"

#include "demoSales.h"
#include "demoStock.h"

#include <QDateTime>

namespace sandbox {

DemoWorld::DemoWorld(DemoRole role, const QString &serverBase)
    : role(role),
      business(Business::demo()),
      staff(Staff::demo()),
      catalogue(DemoCatalogue::load(business, serverBase)),
      sales(demoSales(business, catalogue, todaysDemoClock())),
      signIns(staff)
{
    seedDemoStock(stock, business, catalogue);
    for (const QJsonValue sale : demoTableSales(business, catalogue, todaysDemoClock())) {
        sales.append(sale);
    }
}

QJsonObject DemoWorld::roleBranch() const
{
    return role == DemoRole::kioskPickup ? business.pickup : business.dineIn;
}

}  // namespace sandbox
