/*
 * Makes the list of three masters: the business itself with one more branch, the one from
 * demoStockMaster, and a small one without branches.
 */
#include "demoMasters.h"

#include "business.h"
#include "demoId.h"
#include "demoStock.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

// Starts from a full copy of the business's master, so fields not replaced here keep its values.
// The id must be replaced, or two masters would share one.
QJsonObject smallMaster(const Business &business, const QString &code, const QString &name)
{
    QJsonObject master = business.master();
    master.insert(u"id"_s, demoId(u"master"_s, code));
    master.insert(u"code"_s, code);
    master.insert(u"name"_s, name);
    master.insert(u"entityName"_s, name + u" ХХК"_s);
    master.insert(u"isDefault"_s, false);
    master.insert(u"branches"_s, QJsonArray());
    return master;
}

}  // namespace

QJsonArray demoMasters(const Business &business)
{
    // A third branch that the inventory service does not know yet.
    QJsonObject master = business.master();
    // This is a copy, so the longer array has to be inserted back into the master below.
    QJsonArray branches = master[u"branches"_s].toArray();
    QJsonObject third = business.pickup;
    third.insert(u"id"_s, demoId(u"branch"_s, u"yarmag"_s));
    third.insert(u"code"_s, u"YARMAG"_s);
    third.insert(u"name"_s, u"Хангай — Яармаг"_s);
    branches.append(third);
    master.insert(u"branches"_s, branches);
    return {master, demoStockMaster(business),
            smallMaster(business, u"TERELJ"_s, u"Тэрэлж зоогийн газар"_s)};
}

}  // namespace sandbox
