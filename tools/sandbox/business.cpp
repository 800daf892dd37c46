/*
 * Holds the fixed data of the demo business and turns it into the JSON objects that the routes
 * hand out. The demo business is filled once, with its two branches stored as finished JSON, and
 * the other methods only read it. One private set of look fields feeds both the business record
 * and the menu style, so the two start from the same colours, gaps and radii. Each call builds its
 * JSON anew, so a caller may change what it gets without touching the business.
 */
#include "business.h"

#include "demoId.h"

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

// One flag separates the two kinds of branch. With pickup false the floor has tables 1 to 24, of
// which 21 and 22 are VIP tables with a percentage of 10; with pickup true there is a single table
// number, 1, and no VIP table. Needs the business's id and name to be set already, as both are
// copied into the branch.
QJsonObject branchJson(const Business &business, const QString &key, const QString &name, bool pickup)
{
    // The same key gives the branch id, the floor id and, in capitals, the code, so each branch
    // needs a key of its own.
    const QString id = demoId(u"branch"_s, key);
    return {
        {u"id"_s, id},
        {u"code"_s, key.toUpper()},
        {u"name"_s, name},
        {u"masterId"_s, business.id},
        {u"masterName"_s, business.name},
        {u"masterLogoUrl"_s, QJsonValue::Null},
        {u"openHour"_s, u"09:00:00"_s},
        {u"closedHour"_s, u"23:00:00"_s},
        {u"pickupOpenHour"_s, u"10:00:00"_s},
        {u"pickupClosedHour"_s, u"22:00:00"_s},
        {u"deliveryOpenHour"_s, u"00:00:00"_s},
        {u"deliveryClosedHour"_s, u"00:00:00"_s},
        {u"basePrice"_s, 0.0},
        {u"vipTable"_s, pickup ? QString() : u"21, 22"_s},
        {u"vipPercent"_s, pickup ? 0.0 : 10.0},
        {u"unitPrice"_s, 0.0},
        {u"latitude"_s, u"47.918873"_s},
        {u"longitude"_s, u"106.917570"_s},
        // The dine-in branch balances its staff's hours: its manager keeps the required hours.
        {u"isCalcBalance"_s, !pickup},
        {u"isPackageAutoSelected"_s, false},
        {u"isPickup"_s, pickup},
        {u"isDelivery"_s, false},
        // The dine-in branch plans what it sells each day.
        {u"isFoodPlan"_s, !pickup},
        {u"hasCustomer"_s, !pickup},
        {u"conusStartNo"_s, 1},
        {u"conusEndNo"_s, 30},
        {u"saleNoType"_s, pickup ? 1 : 0},
        {u"floors"_s, QJsonArray{QJsonObject{{u"id"_s, demoId(u"floor"_s, key)},
                                             {u"branchId"_s, id},
                                             {u"floorNo"_s, 1},
                                             {u"startTableNo"_s, 1},
                                             {u"endTableNo"_s, pickup ? 1 : 24}}}},
        {u"roomCharge"_s, QJsonValue::Null},
        {u"restaurantTitle"_s, pickup ? QString() : u"Ширээнд захиалах"_s},
        {u"pickupTitle"_s, pickup ? u"Авч явах"_s : QString()},
        {u"isActive"_s, true},
    };
}

}  // namespace

// Fills the plain fields first and the branches last, because a branch copies the id and name of
// the business at the moment it is built. Renaming the business afterwards would leave the old
// name in masterName.
Business Business::demo()
{
    Business business;
    business.id = demoId(u"master"_s, u"khangai"_s);
    business.code = u"KHANGAI"_s;
    business.name = u"Хангай ресторан"_s;
    business.defaultColor = u"#F4841A"_s;
    business.backgroundColor = u"#FFF8F1"_s;
    business.textColor = u"#2B2118"_s;
    business.groupIconColor = u"#F4841A"_s;
    business.dineIn = branchJson(business, u"sukhbaatar"_s, u"Хангай — Сүхбаатарын талбай"_s, false);
    business.pickup = branchJson(business, u"zaisan"_s, u"Хангай — Зайсан, авч явах"_s, true);
    return business;
}

QJsonArray Business::branches() const
{
    return {dineIn, pickup};
}

// Compares the id with the two branches in turn. The empty object for an unknown id lets callers
// test with isEmpty().
QJsonObject Business::branch(const QString &id) const
{
    for (const QJsonValue branch : branches()) {
        if (branch[u"id"_s].toString() == id) {
            return branch.toObject();
        }
    }
    return {};
}

// The look that the business sets once and every branch's menu shares.
QJsonObject Business::look() const
{
    // The keys here are the ones the menu style and the business record have in common; a key
    // added here appears in both.
    return {
        {u"defaultColor"_s, defaultColor},
        {u"backgroundColor"_s, backgroundColor},
        {u"textColor"_s, textColor},
        {u"groupIconColor"_s, groupIconColor},
        {u"productPadding"_s, 8.0},
        {u"productRadius"_s, 14.0},
        {u"kioskGroupModel"_s, 2},
        // The grid with icons: the owner can drag the groups on the ordering page.
        {u"groupModel"_s, 2},
        {u"groupPadding"_s, 8.0},
        {u"groupRadius"_s, 12.0},
        {u"hasSubProduct"_s, true},
    };
}

// Starts from the shared look and lays the business's own fields over it. No key is in both sets
// at present; if one were, the own value would win.
QJsonObject Business::master() const
{
    QJsonObject master = look();
    const QJsonObject own{
        {u"id"_s, id},
        {u"code"_s, code},
        {u"name"_s, name},
        {u"vipProductId"_s, QJsonValue::Null},
        {u"statusNote"_s, QJsonValue::Null},
        {u"bankId"_s, QJsonValue::Null},
        {u"bankName"_s, QJsonValue::Null},
        {u"bankCode"_s, QJsonValue::Null},
        {u"bankAccount"_s, QJsonValue::Null},
        {u"bankAccountName"_s, QJsonValue::Null},
        {u"currency"_s, 0},
        {u"giveVat"_s, true},
        {u"status"_s, 4},
        {u"entityType"_s, 0},
        {u"entityCode"_s, u"6123456"_s},
        {u"entityName"_s, u"Хангай Зоог ХХК"_s},
        {u"logoUrl"_s, QString()},
        {u"isVatPayer"_s, true},
        {u"isCityPayer"_s, true},
        {u"isDefault"_s, true},
        {u"productModel"_s, 0},
        {u"lang"_s, u"mn"_s},
        {u"hasSimpleInventory"_s, false},
        {u"branches"_s, branches()},
    };
    // QJsonObject has no call that merges two objects, so the fields are copied over one by one.
    for (auto key = own.begin(); key != own.end(); ++key) {
        master.insert(key.key(), key.value());
    }
    return master;
}

// Only the name is taken from the branch; everything else comes from the business. A branch object
// without a name leaves branchName out altogether, since inserting an undefined value removes the
// key.
QJsonObject Business::menuStyle(const QJsonObject &branch) const
{
    QJsonObject style = look();
    style.insert(u"name"_s, name);
    style.insert(u"branchName"_s, branch.value(u"name"_s));
    style.insert(u"currency"_s, 0);
    style.insert(u"logoUrl"_s, QString());
    style.insert(u"menuFillType"_s, 0);
    return style;
}

}  // namespace sandbox
