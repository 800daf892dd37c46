#pragma once
// The kitchen's view of a paid sale. The back office sends kitchen orders as a flat list of
// rows, one per sale line, each repeating its order's header; reading folds them into orders.
// A line is a root (a product) or an option line hanging under the root of its set.

#include "core/css.h"
#include "core/enums.h"
#include "core/myResult.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

struct ChefOrderItem {
    QString name;
    double qty = 0;
    OrderStatus orderStatus = OrderStatus::none;
    bool toTake = false;
    // The status requests name lines by it.
    QString memberSaleItemId;
    std::optional<QString> imageUrl;
    // Absent or empty on a root.
    std::optional<QString> parentId;
    // Shared by a root and its option lines.
    std::optional<QString> setId;
    // Groups the option lines of one part of a set.
    std::optional<QString> subSetId;
    // Rank among the options of the root, ascending.
    int typeOrder = 999;

    static Parsed<ChefOrderItem> fromJson(const QJsonObject &row);
    static Parsed<ChefOrderItem> fromNode(const json::Node &row);

    bool isRoot() const;

    bool operator==(const ChefOrderItem &) const = default;
};

struct ChefOrder {
    // Orders are told apart by it.
    QString no;
    int dayNo = 0;
    std::chrono::microseconds arrivalTime{0};
    QString tableNo;
    QString address;
    OrderType orderType = OrderType::none;
    SaleDeviceType deviceType = SaleDeviceType::mobile;
    QString memberSaleId;
    QString memberId;
    QDateTime date;
    // In the order of their rows.
    QList<ChefOrderItem> items;

    // One order holding the row's one line.
    static Parsed<ChefOrder> fromJson(const QJsonObject &row);
    static Parsed<ChefOrder> fromNode(const json::Node &row);

    // Where the order is served: "ТТ: 5", "Ширээ: 5", "VIP ширээ: 5", a pickup code, ...;
    // empty for an order without a table.
    QString located() const;
    // The kitchen grid's metrics, for callers that hold an order.
    ChefOrderCss css() const { return {}; }
    // Real roots in their order, then one empty placeholder root per set whose option lines
    // came without their root.
    QList<ChefOrderItem> displayRoots() const;
    // The option lines of the root's set, by typeOrder, then by name.
    QList<ChefOrderItem> modifiersFor(const ChefOrderItem &root) const;
    // Those lines grouped by sub-set ("" for the root's own options), keys in the order first
    // met, each list kept sorted.
    std::vector<std::pair<QString, QList<ChefOrderItem>>>
    modifierClustersFor(const ChefOrderItem &root) const;

    // The signed-in kitchen member's orders in `status`; with `isAll` and a branch, the branch's.
    static QCoro::Task<MyResult> requestOrders(OrderStatus status, bool isAll = false,
                                               const QString &branchId = QString());
    static QCoro::Task<MyResult> requestCallToWaiters(const QString &saleId);
    // The whole order is ready.
    QCoro::Task<MyResult> requestMenuUpdateStatus() const;
    // The named lines move to `status`; needs at least one id.
    QCoro::Task<MyResult> requestItemUpdateStatus(const QStringList &itemIds,
                                                  OrderStatus status) const;

    bool operator==(const ChefOrder &) const = default;
};

// Rows folded by "no": an order keeps its first row's header and every row's line in row
// order; no data gives no orders; one bad row fails the whole list.
Parsed<QList<ChefOrder>> dataToChefOrders(const MyResult &result);
