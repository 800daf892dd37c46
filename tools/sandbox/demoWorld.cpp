/*
 * Puts the demo's shared state together and answers questions about roles, branches and sale
 * numbers from it. The constructor loads the catalogue from the business, makes the sales from
 * both, then seeds the stock and binds each role to its device code. `sales` and `history` are
 * separate stores, and nextSaleNo has to read both because today's sales lie in each.
 */
#include "demoWorld.h"

#include "demoSales.h"
#include "demoStock.h"

#include <QDateTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sandbox {

// Members are initialised in the order the struct declares them, so business and catalogue must
// stay declared before the sales made from them.
DemoWorld::DemoWorld(const QList<DemoRole> &roles, const QString &serverBase)
    : roles(roles),
      business(Business::demo()),
      staff(Staff::demo()),
      catalogue(DemoCatalogue::load(business, serverBase)),
      sales(demoSales(business, catalogue, todaysDemoClock())),
      history(demoSalesHistory(business, catalogue, QDateTime::currentDateTime())),
      signIns(staff)
{
    seedDemoStock(stock, business, catalogue);
    for (const QJsonValue sale : demoTableSales(business, catalogue, todaysDemoClock())) {
        sales.append(sale);
    }
    for (const QJsonValue sale : demoServedSales(business, catalogue, todaysDemoClock())) {
        history.append(sale);
    }
    // Now and then the owner bought something there.
    const QString buyer = staff.owner().member.value(u"id"_s).toString();
    // Sales 0, 7, 14 and so on become the owner's; elements are copies, hence the replace.
    for (qsizetype i = 0; i < history.size(); i += 7) {
        QJsonObject sale = history.at(i).toObject();
        sale[u"memberId"_s] = buyer;
        history.replace(i, sale);
    }
    for (const DemoRole role : roles) {
        m_roleByCode.insert(deviceCode(role), role);
    }
}

QString DemoWorld::deviceCode(DemoRole role)
{
    return u"sandbox-"_s + roleName(role);
}

DemoRole DemoWorld::roleOf(const QString &code) const
{
    // An unknown code gets the first role, or kiosk when there are no roles.
    return m_roleByCode.value(code, roles.value(0, DemoRole::kiosk));
}

void DemoWorld::setRole(const QString &code, DemoRole role)
{
    m_roleByCode.insert(code, role);
}

bool DemoWorld::runs(DemoRole role) const
{
    return roles.contains(role);
}

int DemoWorld::nextSaleNo() const
{
    const QDate today = QDate::currentDate();
    // Stays 0 when today has no sales, which makes the first number 1.
    int last = 0;
    for (const QJsonArray *store : {&sales, &history}) {
        for (const QJsonValue sale : *store) {
            if (QDateTime::fromString(sale[u"date"_s].toString(), Qt::ISODate).date() == today) {
                last = std::max(last, sale[u"no"_s].toInt());
            }
        }
    }
    return last + 1;
}

QJsonObject DemoWorld::roleBranch() const
{
    return roles.value(0) == DemoRole::kioskPickup ? business.pickup : business.dineIn;
}

}  // namespace sandbox
