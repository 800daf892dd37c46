/*
 * Builds a second demo business out of the given one and fills a fake stock store for it.
 * demoStockMaster answers the business with its two branches, while seedDemoStock gives the store
 * its products, branches, members, balances, documents and counts. Both take the branches from
 * stockBranches, which is what makes the branch ids in the business and in the store agree. The
 * seeding puts products and branches in before the entries that refer to them by id.
 */
#include "demoStock.h"

#include "business.h"
#include "demoCatalogue.h"
#include "demoId.h"

#include "support/fakeSimpleStock.h"

#include <QDateTime>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

using kelmtest::FakeSimpleStock;

constexpr int stockedProducts = 20;

// The business's own id and the masterId of its branches are both derived from this code, so a
// change here moves them together.
const QString &stockCode()
{
    static const QString code = u"GOBI"_s;
    return code;
}

// Works on a copy of `like`, so fields not replaced here stay as they are in that branch. The key
// gives both id and code: "gobi-center" becomes the code "GOBI-CENTER".
QJsonObject stockBranch(const QJsonObject &like, const QString &key, const QString &name)
{
    QJsonObject branch = like;
    branch.insert(u"id"_s, demoId(u"branch"_s, key));
    branch.insert(u"code"_s, key.toUpper());
    branch.insert(u"name"_s, name);
    branch.insert(u"masterId"_s, demoId(u"master"_s, stockCode()));
    branch.insert(u"masterName"_s, u"Говь кофе шоп"_s);
    return branch;
}

// seedDemoStock reads these by position, the centre at 0 and the airport at 1, so the order
// matters.
QJsonArray stockBranches(const Business &business)
{
    return {stockBranch(business.dineIn, u"gobi-center"_s, u"Говь — Төв салбар"_s),
            stockBranch(business.pickup, u"gobi-airport"_s, u"Говь — Нисэх"_s)};
}

QJsonObject stockRights(const QString &id, const QString &name, std::initializer_list<const char *> granted)
{
    QJsonObject member{{u"branchMemberId"_s, id}, {u"memberName"_s, name}};
    // Each right is written as false first, so a member carries all seven keys and not just the
    // granted ones. A granted name must match one of these exactly, or it would be added as an
    // extra key.
    for (const char *right : {"isEnabled", "canPurchase", "canLoss", "canMovement", "canCount", "canViewHistory",
                              "canManagePermissions"}) {
        member.insert(QString::fromLatin1(right), false);
    }
    for (const char *right : granted) {
        member.insert(QString::fromLatin1(right), true);
    }
    return member;
}

void addStockMembers(FakeSimpleStock &stock, const QString &branchId, const QString &key)
{
    stock.addMember(branchId,
                    stockRights(demoId(u"stock-owner"_s, key), u"Эзэмшигч Болд"_s,
                           {"isEnabled", "canPurchase", "canLoss", "canMovement", "canCount", "canViewHistory",
                            "canManagePermissions"}),
                    true);
    stock.addMember(branchId, stockRights(demoId(u"stock-buyer"_s, key), u"Батбаяр Ганбат"_s,
                                     {"isEnabled", "canPurchase", "canLoss", "canViewHistory"}));
    stock.addMember(branchId, stockRights(demoId(u"stock-counter"_s, key), u"Сараа Должин"_s, {"isEnabled", "canCount"}));
    // Nothing is granted, so even isEnabled stays false for this member.
    stock.addMember(branchId, stockRights(demoId(u"stock-new"_s, key), u"Тэмүүлэн Эрдэнэ"_s, {}));
}

}  // namespace

QJsonObject demoStockMaster(const Business &business)
{
    QJsonObject master = business.master();
    // The copied id must give way to the one stockBranch writes as masterId, or the branches would
    // point at another business.
    master.insert(u"id"_s, demoId(u"master"_s, stockCode()));
    master.insert(u"code"_s, stockCode());
    master.insert(u"name"_s, u"Говь кофе шоп"_s);
    master.insert(u"entityName"_s, u"Говь кофе шоп ХХК"_s);
    master.insert(u"isDefault"_s, false);
    master.insert(u"hasSimpleInventory"_s, true);
    master.insert(u"branches"_s, stockBranches(business));
    return master;
}

void seedDemoStock(FakeSimpleStock &stock, const Business &business, const DemoCatalogue &catalogue)
{
    QList<FakeSimpleStock::Product> products;
    // Products are taken in catalogue order until the limit is reached; a shorter catalogue simply
    // gives fewer.
    for (qsizetype i = 0; i < catalogue.products.size() && products.size() < stockedProducts; ++i) {
        const QJsonObject product = catalogue.products.at(i).toObject();
        products.append({product.value(u"id"_s).toString(), product.value(u"name"_s).toString(),
                         product.value(u"imageUrl"_s).toString()});
    }
    stock.setProducts(products);
    const QJsonArray branches = stockBranches(business);
    const QString center = branches.at(0)[u"id"_s].toString();
    const QString airport = branches.at(1)[u"id"_s].toString();
    stock.addBranch(center, branches.at(0)[u"name"_s].toString());
    stock.addBranch(airport, branches.at(1)[u"name"_s].toString());
    addStockMembers(stock, center, u"center"_s);
    addStockMembers(stock, airport, u"airport"_s);
    // Balances come from the index, so they are the same on each run. At the centre product 3 gets
    // 0 and product 5 gets 10 + 35 % 31 = 14; at the airport product 1 gets 0 and product 7 gets 4
    // + 21 % 17 = 8.
    for (qsizetype i = 0; i < products.size(); ++i) {
        // A few run out: they show in red.
        stock.setBalance(center, products.at(i).id, i % 7 == 3 ? 0 : double(10 + (i * 7) % 31));
        stock.setBalance(airport, products.at(i).id, i % 5 == 1 ? 0 : double(4 + (i * 3) % 17));
    }
    // Fixed at half past nine whatever the clock says: 3600 seconds added to a day gives 10:30,
    // and 1800 taken from today gives 9:00.
    const QDateTime today(QDate::currentDate(), QTime(9, 30));
    // The modulo wraps the index for a short catalogue: with 8 products, id(10) is product 2.
    const auto id = [&](int i) { return products.at(i % products.size()).id; };
    using Kind = FakeSimpleStock::Kind;
    stock.addDocument(Kind::purchase, center, {{id(0), 24, 1500}, {id(2), 12, 0}}, today.addDays(-3));
    stock.addDocument(Kind::purchase, center, {{id(5), 10, 4200}}, today.addDays(-1));
    stock.addDocument(Kind::purchase, airport, {{id(1), 6, 2500}}, today.addDays(-2));
    stock.addDocument(Kind::loss, center, {{id(3), 2, 0}}, today.addDays(-2).addSecs(3600));
    stock.addDocument(Kind::loss, airport, {{id(4), 1, 0}, {id(6), 3, 0}}, today.addDays(-1));
    stock.addDocument(Kind::movement, center, {{id(0), 4, 0}, {id(7), 2, 0}}, today.addDays(-1).addSecs(7200),
                      airport);
    stock.addCount(center, {id(8), id(9)}, today.addDays(-4), {15, 9});
    stock.addCount(center, {id(10)}, today.addSecs(-1800));
    stock.addCount(airport, {id(2), id(3)}, today.addDays(-2), {7, 3});
}

}  // namespace sandbox
