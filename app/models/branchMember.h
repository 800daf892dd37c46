#pragma once
// One role of this device in a branch (kitchen, manager's or waiter's station, kiosk): the
// account the device works as in that role, and the role's settings.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "models/kiosk.h"
#include "models/section.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

// The app mode a role opens: chef, manager, kiosk and waiter their own, none the user's.
AppMode appModeOf(BranchMemberType type);

struct BranchMember {
    QString id;
    QString branchId;
    QString memberId;  // the account that works in this role
    QString deviceId;  // empty while the role is bound to no device
    std::optional<QString> name;
    BranchMemberType memberType = BranchMemberType::none;
    QString lang;
    // Taken from the login key; never sent, never printed.
    QString loginName;
    QString loginPassword;
    QString pin;
    bool hasPin = false;  // PIN-protected product groups ask for the PIN
    Kiosk kiosk;
    Section section;
    bool isNotified = false;  // a chef role's announcement also calls the waiters

    // The role exists on the server.
    bool isAdded() const { return !id.isEmpty(); }

    // When "key" is there it decides loginName, loginPassword, pin and hasPin, and a broken key
    // leaves the defaults instead of failing; without it "pin" is required.
    static Parsed<BranchMember> fromJson(const QJsonObject &json);
    // Never sends the name, the member id, the login or the settings.
    OrderedJson toMap() const;

    // A role not yet known to the server: the type, lang "mn", the default PIN, all else empty.
    static BranchMember onlyType(BranchMemberType type);
    // The PIN of roles that have none of their own (a setting).
    static QString defaultPin();

    AppMode appMode() const { return appModeOf(memberType); }
    // The role's app mode is the device's current one.
    bool isActive() const;
    // "chef_app", "manager_app", "kiosk_app", "waiter_app" or "none", translated.
    QString deviceTypeName() const;

    // Takes a role off this device: the device hub's removeDeviceMember, which also forgets the
    // stored sign-in. Passed in so that records do not depend on the hub.
    using RemoveRole = std::function<QCoro::Task<void>(BranchMember)>;

    // Signs this device in as the role's account, unless the signed-in member already is it.
    // A role without a login (a device not paired yet) sends nothing and fails. Callers that
    // sign the same role in while its sign-in is under way share that one sign-in and its
    // result. Only a refusal of the role's login by the server takes the role off (removeRole);
    // a sign-in that did not get through keeps the role, and its result carries the message to
    // show. Completes with success once the account's member is stored.
    QCoro::Task<MyResult> setMember(RemoveRole removeRole) const;
    // setMember before the role's screens open (the start-up reading the role's branch): the
    // first of them to call setMember takes this result, success or a sign-in that did not get
    // through, instead of signing in once more.
    QCoro::Task<MyResult> signInAhead(RemoveRole removeRole) const;

    QCoro::Task<MyResult> requestCreate() const;
    QCoro::Task<MyResult> requestUpdate(const QString &field) const;
    QCoro::Task<MyResult> requestDelete() const;

    bool operator==(const BranchMember &) const = default;
};

Parsed<QList<BranchMember>> dataToBranchMembers(const MyResult &result);

// Unbinds every role from this device on the back office (PUT "branch/member", field
// "deviceId", with the id emptied), one after the other, each answer awaited: the first refusal
// stops it and is the result. Callers sign out only after it succeeded, so every update goes
// with the sign-in the device had when the unlink began.
QCoro::Task<MyResult> unlinkChefDeviceRoles(QList<BranchMember> members);
