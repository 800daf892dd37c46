/*
 * Builds the sandbox's fixed accounts and, for a device's role, the branch-member JSON that ties
 * one of them to a branch. Staff::demo fills the account list, and the accessors, pinOf and
 * members then reach accounts by position, so the order set there must hold. Customers who sign up
 * go behind those five. members reads the accounts at the time of the call, so a password changed
 * through setPassword shows in the login keys built afterwards.
 */
#include "staff.h"

#include "business.h"
#include "demoId.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

// Indexes of the program's enums: member roles and branch-member types.
enum MemberRoleIndex { userRole = 0, chefRole = 1, managerRole = 2, kioskRole = 3, waiterRole = 4 };
// These numbers don't match the roles above: a chef is role 1 but member type 0, a waiter role 4
// but type 3. Accounts take the first enum, branch members this one.
enum MemberTypeIndex { chefType = 0, managerType = 1, kioskType = 2, waiterType = 3, noneType = 4 };

// The password stays beside the member JSON and never goes into it. `owner` sets only "hasMaster";
// the code takes the phone's last four digits, so 99001122 gives M1122.
Account account(const QString &phone, const QString &password, const QString &name, int role, bool owner)
{
    const QString id = demoId(u"member"_s, phone);
    return {phone, password,
            QJsonObject{
                {u"id"_s, id},
                {u"code"_s, u"M"_s + phone.right(4)},
                {u"name"_s, name},
                {u"mail"_s, phone + u"@demo.kelm.mn"_s},
                {u"birthdate"_s, QJsonValue::Null},
                {u"imageUrl"_s, QString()},
                {u"gender"_s, 0},
                {u"phoneConfirmed"_s, true},
                {u"phone"_s, phone},
                {u"ebarimtCode"_s, QString()},
                {u"hasMaster"_s, owner},
                {u"role"_s, role},
                {u"topic"_s, QString()},
                {u"created"_s, u"2025-03-01T09:00:00"_s},
            }};
}

// Works on code points because a character outside the basic plane is two UTF-16 units, and
// reversing those units would swap the halves and break it.
QString reversed(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    QList<uint> backwards(codePoints.crbegin(), codePoints.crend());
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(backwards.constData()), backwards.size());
}

// `memberId` is the branch member's id that members has just made, not the account's member id.
QJsonObject kioskSettings(const QString &memberId, const QString &branchId)
{
    const QString id = demoId(u"kiosk"_s, memberId);
    QJsonArray methods;
    // The sequence here sets "order": card 1, QPay 2, cash 3. QPay's 12 is the same type the
    // wallet routes pay a qpay invoice with.
    const std::pair<int, QString> types[] = {{9, u"Карт"_s}, {12, u"QPay"_s}, {10, u"Бэлэн мөнгө"_s}};
    int order = 0;
    for (const auto &[paymentType, name] : types) {
        methods.append(QJsonObject{{u"id"_s, demoId(u"paymentMethod"_s, name)},
                                   {u"kioskId"_s, id},
                                   {u"name"_s, name},
                                   {u"isMatched"_s, true},
                                   {u"paymentType"_s, paymentType},
                                   {u"order"_s, ++order},
                                   {u"imgUrl"_s, QJsonValue::Null},
                                   {u"note"_s, QJsonValue::Null}});
    }
    return {{u"id"_s, id},
            {u"branchId"_s, branchId},
            {u"branchMemberId"_s, memberId},
            {u"floorNo"_s, 1},
            // The demo's card terminal, driven through the local service.
            {u"terminalId"_s, u"12345678"_s},
            {u"devport"_s, u"COM3"_s},
            {u"host"_s, QJsonValue::Null},
            {u"port"_s, QJsonValue::Null},
            // The kiosk prints each paid sale's receipt through the local service.
            {u"isPrint"_s, true},
            {u"isNoVat"_s, false},
            {u"isKass"_s, false},
            {u"hideForeign"_s, false},
            {u"printerName"_s, u"Pos80"_s},
            {u"paymentMethods"_s, methods},
            {u"isAds"_s, false}};
}

QJsonObject kitchenSection(const QString &memberId, const QString &branchId)
{
    return {{u"id"_s, demoId(u"section"_s, memberId)},
            {u"branchId"_s, branchId},
            {u"branchMemberId"_s, memberId},
            {u"floorNo"_s, 1},
            {u"name"_s, u"Гал тогоо"_s},
            {u"hint"_s, u"Бүх хоол"_s},
            // The sandbox's label printer listens on 127.0.0.1 (its port is in the settings).
            {u"isPrint"_s, true},
            {u"printerName"_s, u"127.0.0.1"_s},
            {u"tableNo"_s, QString()},
            {u"products"_s, QJsonArray()}};
}

}  // namespace

Staff Staff::demo()
{
    Staff staff;
    // Positions are fixed: 0 owner, 1 kiosk, 2 chef, 3 manager, 4 waiter. The staff routes also
    // use 3 and 4 directly, so a new account belongs at the end.
    staff.accounts = {
        account(u"99001122"_s, u"Khangai-2024"_s, u"Батбаяр Ганбат"_s, userRole, true),
        account(u"88000001"_s, u"kiosk-demo"_s, u"Киоск 1"_s, kioskRole, false),
        account(u"88000002"_s, u"chef-demo"_s, u"Тогооч Сараа"_s, chefRole, false),
        account(u"88000003"_s, u"manager-demo"_s, u"Менежер Тэмүүлэн"_s, managerRole, false),
        account(u"88000004"_s, u"waiter-demo"_s, u"Зөөгч Ану"_s, waiterRole, false),
    };
    return staff;
}

// The reference points into the list, so don't hold it across addCustomer, whose append may move
// the elements.
const Account &Staff::owner() const
{
    return accounts.first();
}

const Account &Staff::kiosk() const
{
    return accounts.at(1);
}

const Account &Staff::chef() const
{
    return accounts.at(2);
}

// Compares with the waiter's phone only; a phone that no account has also gets rolePin.
QString Staff::pinOf(const QString &phone) const
{
    return phone == accounts.at(4).phone ? waiterPin : rolePin;
}

// Hands out a copy, so a later setPassword doesn't reach it.
std::optional<Account> Staff::find(const QString &phone) const
{
    const auto found = std::find_if(accounts.cbegin(), accounts.cend(),
                                    [&phone](const Account &account) { return account.phone == phone; });
    return found == accounts.cend() ? std::nullopt : std::optional(*found);
}

Account Staff::customer(const QString &phone, const QString &password)
{
    return account(phone, password, u"Хэрэглэгч "_s + phone.right(4), userRole, false);
}

// Doesn't look for the phone first. find and setPassword stop at the first match, so a second
// account under one phone would stay out of their reach.
void Staff::addCustomer(const QString &phone, const QString &password)
{
    accounts.append(customer(phone, password));
}

bool Staff::setPassword(const QString &phone, const QString &password)
{
    for (Account &held : accounts) {
        if (held.phone == phone) {
            held.password = password;
            return true;
        }
    }
    return false;
}

// Account "12", password "ab", PIN "1234" and hasPin true give "21|1|ba|1|1234|1|1" before base64.
// The PIN isn't reversed, and it is written even when hasPin is false.
QString Staff::loginKey(const QString &account, const QString &password, const QString &pin, bool hasPin)
{
    const QString text = reversed(account) + u"|1|"_s + reversed(password) + u"|1|"_s + pin + u"|1|"_s
        + (hasPin ? u"1"_s : u"0"_s);
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QJsonArray Staff::members(DemoRole role, const QString &deviceId, const Business &business) const
{
    struct Binding {
        int accountIndex;
        int memberType;
        const QJsonObject &branch;
    };
    // The role decides account, member type and branch together. Both kiosk roles share account 1
    // and differ only in the branch.
    const std::optional<Binding> binding = [&]() -> std::optional<Binding> {
        switch (role) {
        case DemoRole::kiosk:
            return Binding{1, kioskType, business.dineIn};
        case DemoRole::kioskPickup:
            return Binding{1, kioskType, business.pickup};
        case DemoRole::chef:
            return Binding{2, chefType, business.dineIn};
        case DemoRole::manager:
            return Binding{3, managerType, business.dineIn};
        case DemoRole::waiter:
            return Binding{4, waiterType, business.dineIn};
        case DemoRole::owner:
            // The owner's own computer: bound to no role, so it runs as the owner's account.
            return Binding{0, noneType, business.dineIn};
        case DemoRole::unpaired:
            return std::nullopt;
        }
        // Reached only if `role` holds a value outside the cases above; it is then treated as
        // unpaired.
        return std::nullopt;
    }();
    // memberOf dereferences the binding, so an unpaired device must leave here, with an empty
    // list.
    if (!binding) {
        return {};
    }
    const auto memberOf = [&](int accountIndex, int memberType, const QString &idKey) {
        const Account &account = accounts.at(accountIndex);
        const QString branchId = binding->branch.value(u"id"_s).toString();
        // Made from the role's name rather than the account, since one account can serve several
        // bindings.
        const QString id = demoId(u"branchMember"_s, idKey);
        // The key's last flag is 1 for the waiter's account and for the pickup kiosk. The waiter
        // is recognised by PIN value, so making rolePin equal to waiterPin would turn the flag on
        // for every role.
        QJsonObject member{
            {u"id"_s, id},
            {u"branchId"_s, branchId},
            {u"memberId"_s, account.member.value(u"id"_s)},
            {u"deviceId"_s, deviceId},
            {u"name"_s, account.member.value(u"name"_s)},
            {u"memberType"_s, memberType},
            {u"lang"_s, u"mn"_s},
            {u"key"_s, loginKey(account.phone, account.password, pinOf(account.phone),
                                pinOf(account.phone) == waiterPin || role == DemoRole::kioskPickup)},
            {u"isNotified"_s, false},
        };
        // The manager's station prints a sale's receipt again on the kiosk printer it is given.
        if (memberType == kioskType || (memberType == managerType && role == DemoRole::manager)) {
            // The manager entry added to a dine-in kiosk fails the role test above and carries no
            // kiosk settings; its device gets them from the kiosk entry.
            member.insert(u"kiosk"_s, kioskSettings(id, branchId));
        } else if (memberType == chefType) {
            member.insert(u"section"_s, kitchenSection(id, branchId));
        }
        return member;
    };
    QJsonArray members{memberOf(binding->accountIndex, binding->memberType, roleName(role))};
    // The dine-in kiosk is also the manager's station, so staff can switch it between the two.
    if (role == DemoRole::kiosk) {
        // Uses the same binding, so this entry has the kiosk's dine-in branch and device id but
        // the manager's account.
        members.append(memberOf(3, managerType, u"kiosk-manager"_s));
    }
    return members;
}

}  // namespace sandbox
