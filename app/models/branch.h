#pragma once
// One branch of a business: its hours, delivery prices, location, sale and pager numbering,
// VIP tables and room charge, floors, and the titles of the home tab's two start buttons.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "models/branchFloor.h"
#include "models/roomCharge.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// Where a branch read without a location is.
namespace branchDefaults {
inline const QString latitude = QStringLiteral("47.9191");
inline const QString longitude = QStringLiteral("106.9175");
}  // namespace branchDefaults

// A default-made Branch is the empty branch of a business (set masterId); the reader's
// defaults for absent keys differ from it where noted.
struct Branch {
    using Time = std::chrono::microseconds;  // a time of day: since midnight

    QString id;
    std::optional<QString> code;  // links the inventory module's branch records
    QString name;
    QString masterId;
    std::optional<QString> masterName = QString();     // read: none when absent
    std::optional<QString> masterLogoUrl = QString();  // read: none when absent
    Time openHour{0};
    Time closedHour{0};
    Time pickupOpenHour{0};
    Time pickupClosedHour{0};
    Time deliveryOpenHour{0};
    Time deliveryClosedHour{0};
    double basePrice = 0;  // delivery
    QString vipTable;      // VIP table numbers separated by commas
    double vipPercent = 0;  // the VIP-room fee, per cent of the order
    double unitPrice = 0;   // delivery
    double latitude = 0;    // read: branchDefaults when absent or empty
    double longitude = 0;
    bool isCalcBalance = false;  // employees' time balances are kept
    bool isPackageAutoSelected = false;  // carried and sent back only
    bool isPickup = true;
    bool isDelivery = false;
    bool isFoodPlan = false;
    bool hasCustomer = false;  // kiosk and VIP sales ask for a customer number
    std::optional<int> conusStartNo = 1;  // pager numbers; read: none when absent
    std::optional<int> conusEndNo = 99;
    SaleNoType saleNoType = SaleNoType::custom;
    QList<BranchFloor> floors;
    std::optional<RoomCharge> roomCharge;
    QString restaurantTitle;  // empty: the translated default
    QString pickupTitle;

    // "isActive" (a flag) and "countryId" (a text) must have their types when present, though
    // neither is kept.
    static Parsed<Branch> fromJson(const QJsonObject &json);
    static Parsed<QList<BranchFloor>> floorsMapToJson(const QJsonValue &value);
    // The body of create and update, 22 keys; times as "HH:mm:ss", the location as numbers.
    OrderedJson toMap() const;
    OrderedJson toMapFloors() const;

    // A branch being made: no business yet, one floor 1 with tables 1 to 99.
    static Branch newBranch();
    // The kiosk's branch, loaded at start-up by the splash; until then an empty branch. The
    // shell reads its pickup flag.
    static const Branch &current();
    static void setCurrent(const Branch &branch);
    // The first floor; without floors a floor 1 of this branch with tables 1 to 99, which is
    // not added.
    BranchFloor floor() const;
    // One above the highest floor number; 1 without floors.
    int newFloorNo() const;

    static QCoro::Task<MyResult> request(const QString &id);
    static QCoro::Task<MyResult> requestBranches(const QString &masterId);
    QCoro::Task<MyResult> requestCreate() const;
    QCoro::Task<MyResult> requestUpdate(const QString &field) const;
    QCoro::Task<MyResult> requestDelete() const;

    bool operator==(const Branch &) const = default;
};

// Branches. No data gives the empty branch (no business id) and floor 1 with tables 1 to 99.
Parsed<QList<Branch>> dataToBranches(const MyResult &result);
Parsed<Branch> dataToBranch(const MyResult &result);
