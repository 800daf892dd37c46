#pragma once
// The simple stock a branch keeps of the business's own products on the main API: balances,
// the documents that change them (purchases, losses, movements between branches, counts), and
// each member's rights per branch. Every key a reader meets may be absent or null: the field
// then takes its default, so a short answer never fails a list; a key of the wrong type does.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

// The stock of one product in one branch.
struct SimpleInventoryBalanceItem {
    QString productId;
    QString productName;
    std::optional<QString> imageUrl;  // none or empty: no picture
    double balance = 0;

    static Parsed<SimpleInventoryBalanceItem> fromJson(const QJsonObject &json);
    static Parsed<QList<SimpleInventoryBalanceItem>> listFromResult(const MyResult &result);

    static QCoro::Task<MyResult> request(const QString &branchId);

    bool operator==(const SimpleInventoryBalanceItem &) const = default;
};

// One line of a document.
struct SimpleInventoryHeaderItem {
    QString id;  // count lines are updated by it
    QString productId;
    QString productName;
    double qty = 0;    // purchases, losses, movements
    double price = 0;  // purchases: the unit price
    double systemQty = 0;   // counts: what the system held when the count started
    double countedQty = 0;  // counts: counted so far

    static Parsed<SimpleInventoryHeaderItem> fromJson(const QJsonObject &json);

    bool operator==(const SimpleInventoryHeaderItem &) const = default;
};

// A line as the app sends it, and the quantity picker's working value.
struct SimpleInventoryCreateItem {
    QString productId;
    double qty = 0;
    double price = 0;  // 0 where none is known

    OrderedJson toMap() const;

    bool operator==(const SimpleInventoryCreateItem &) const = default;
};

// One stock document: a purchase, a loss, a movement or a count.
struct SimpleInventoryHeader {
    QString id;
    std::optional<QString> fromBranchName;  // movements
    std::optional<QString> toBranchName;
    std::optional<QDateTime> date;  // none also when the text is not a date
    std::optional<QString> note;
    bool isFinalized = false;  // counts
    QList<SimpleInventoryHeaderItem> items;

    static Parsed<SimpleInventoryHeader> fromJson(const QJsonObject &json);
    static Parsed<QList<SimpleInventoryHeader>> listFromResult(const MyResult &result);
    static Parsed<QList<SimpleInventoryHeaderItem>> itemsFromJson(const QJsonArray &array);

    static QCoro::Task<MyResult> requestPurchases(const QString &branchId);
    static QCoro::Task<MyResult> requestLosses(const QString &branchId);
    static QCoro::Task<MyResult> requestMovements(const QString &branchId);
    static QCoro::Task<MyResult> requestCounts(const QString &branchId);

    static QCoro::Task<MyResult> requestPurchaseCreate(const QString &branchId,
                                                       const QList<SimpleInventoryCreateItem> &items);
    static QCoro::Task<MyResult> requestLossCreate(const QString &branchId,
                                                   const QList<SimpleInventoryCreateItem> &items);
    static QCoro::Task<MyResult> requestMovementCreate(const QString &fromBranchId,
                                                       const QString &toBranchId,
                                                       const QList<SimpleInventoryCreateItem> &items);

    static QCoro::Task<MyResult> requestPurchaseUpdate(const QString &id, const QString &note,
                                                       const QList<SimpleInventoryCreateItem> &items);
    static QCoro::Task<MyResult> requestLossUpdate(const QString &id, const QString &note,
                                                   const QList<SimpleInventoryCreateItem> &items);
    // The branches of a movement never change after it is made.
    static QCoro::Task<MyResult> requestMovementUpdate(const QString &id, const QString &note,
                                                       const QList<SimpleInventoryCreateItem> &items);

    // The four deletes take the id alone, so a screen can hold any of them as one function.
    static QCoro::Task<MyResult> requestPurchaseDelete(const QString &id);
    static QCoro::Task<MyResult> requestLossDelete(const QString &id);
    static QCoro::Task<MyResult> requestMovementDelete(const QString &id);
    static QCoro::Task<MyResult> requestCountDelete(const QString &id);

    // Answers the new count's id as its data (countIdFromResult).
    static QCoro::Task<MyResult> requestCountCreate(const QString &branchId,
                                                    const QStringList &productIds);
    static QCoro::Task<MyResult> requestCountItemUpdate(const QString &lineId, double countedQty);
    static QCoro::Task<MyResult> requestCountFinalize(const QString &id);

    // The new count's id: a text as it is, a number as its decimal text.
    static Parsed<QString> countIdFromResult(const MyResult &result);

    bool operator==(const SimpleInventoryHeader &) const = default;
};

// The signed-in member's rights in one branch; all false: no rights at all.
struct SimpleInventoryMyPermission {
    bool isEnabled = false;
    bool canPurchase = false;
    bool canLoss = false;
    bool canMovement = false;
    bool canCount = false;
    bool canViewHistory = false;
    bool canManagePermissions = false;

    static Parsed<SimpleInventoryMyPermission> fromJson(const QJsonObject &json);
    // No data gives no rights.
    static Parsed<SimpleInventoryMyPermission> fromResult(const MyResult &result);

    static QCoro::Task<MyResult> request(const QString &branchId);

    bool operator==(const SimpleInventoryMyPermission &) const = default;
};

// A member of the branch with the rights the rights screen edits.
struct SimpleInventoryPermissionMember {
    QString branchMemberId;
    QString memberName;
    bool isEnabled = false;
    bool canPurchase = false;
    bool canLoss = false;
    bool canMovement = false;
    bool canCount = false;
    bool canViewHistory = false;

    static Parsed<SimpleInventoryPermissionMember> fromJson(const QJsonObject &json);
    static Parsed<QList<SimpleInventoryPermissionMember>> listFromResult(const MyResult &result);
    // The name is not sent.
    OrderedJson toMap() const;

    static QCoro::Task<MyResult> requestMembers(const QString &branchId);
    static QCoro::Task<MyResult> requestSet(const SimpleInventoryPermissionMember &member);

    bool operator==(const SimpleInventoryPermissionMember &) const = default;
};
