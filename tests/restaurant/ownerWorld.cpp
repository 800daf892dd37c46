/*
 * Fills a fake owner store with one default business and gives the program its own copy of it. The
 * constructor puts the store's answers and the token in place before it opens the window, then
 * parses the stored businesses into the DataProvider. From then on there are two copies:
 * heldBranch looks into the program's and storedRecord into the store's, so a test can check after
 * a save that both changed.
 */
#include "ownerWorld.h"

#include "business/businessData.h"
#include "core/utils.h"
#include "models/master.h"
#include "providers/dataProvider.h"

using namespace Qt::StringLiterals;

namespace restauranttest {

QJsonObject storedBranch(const QString &id, const QString &name, const QList<int> &floorNos)
{
    QJsonObject branch = kelmtest::branchJson(id, true);
    branch.insert(u"masterId"_s, u"m-1"_s);
    branch.insert(u"name"_s, name);
    branch.insert(u"openHour"_s, u"09:00:00"_s);
    branch.insert(u"closedHour"_s, u"22:00:00"_s);
    branch.insert(u"isCalcBalance"_s, true);
    QJsonArray floors;
    // Numbers may leave gaps: {1, 3} gives tables 1 to 20 and 41 to 60, with 21 to 40 on no floor.
    // An empty list gives an empty array.
    for (const int no : floorNos) {
        floors.append(QJsonObject{{u"id"_s, u"%1-f%2"_s.arg(id).arg(no)},
                                  {u"branchId"_s, id},
                                  {u"floorNo"_s, no},
                                  {u"startTableNo"_s, (no - 1) * 20 + 1},
                                  {u"endTableNo"_s, no * 20}});
    }
    branch.insert(u"floors"_s, floors);
    return branch;
}

OwnerWorld::OwnerWorld(const QJsonArray &branches, QSize size)
{
    QJsonObject master = businessTest::masterJson(u"m-1"_s, branches);
    master.insert(u"isDefault"_s, true);
    master.insert(u"logoUrl"_s, QString());  // no picture from outside the loopback peers
    owners.setMasters(QJsonArray{master});
    owners.install(office);
    Utils::setToken(u"owner-token"_s);
    // A constructor cannot return a failure, so it stops with the provider unfilled; tests check
    // ready() before going on.
    if (!openWindow(size)) {
        return;
    }
    // Wrapped as a successful answer so that the businesses pass through dataToMasters, the
    // program's own parser.
    MyResult answer;
    answer.status = true;
    answer.data = owners.masters();
    const Parsed<QList<Master>> masters = dataToMasters(answer);
    if (!masters) {
        return;
    }
    QList<std::shared_ptr<Master>> held;
    for (const Master &read : *masters) {
        held.append(std::make_shared<Master>(read));
    }
    provider->setMasters(std::move(held));
}

std::shared_ptr<Branch> OwnerWorld::heldBranch(const QString &id) const
{
    for (const std::shared_ptr<Branch> &branch : provider->defaultMaster()->branches) {
        if (branch->id == id) {
            return branch;
        }
    }
    return nullptr;
}

Branch OwnerWorld::storedRecord(const QString &id) const
{
    // A record that does not parse comes back as a default Branch, not as an error.
    const Parsed<Branch> read = Branch::fromJson(owners.branch(id));
    return read ? *read : Branch();
}

}  // namespace restauranttest
