#pragma once
// A branch's menu for ordering: products on sale, their groups and categories, the take-away
// containers and the look. It also keeps the ordering screen's selection (the `selected` flags)
// and computes what the cart needs from the menu: containers, totals and the sale lines sent
// when a sale is created. The cart lines are passed in by their owner (DataProvider).

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "models/menuStyles.h"
#include "models/product.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>

struct MemberSaleItem;

// Whole units per product id over the cart's top-level lines (Product::qty of every product
// in one pass).
QHash<QString, int> unitsByProduct(const QList<MemberSaleItem> &cart);

// The group chosen last, kept across menu reloads; emptied when a sale ends.
QString selectedGroupId();
void setSelectedGroupId(const QString &id);

// The VIP room charge of the current branch (its room charge's product and the branch's
// vipPercent); an empty product id means the branch charges none.
struct RoomChargeRate {
    QString productId;
    double vipPercent = 0;
};

struct Menu {
    // In the user mode, whether the signed-in member owns a business (PIN groups stay then).
    // Asked only when a PIN group is met.
    using OwnsBusiness = std::function<bool()>;

    MenuStyles style;
    QList<ProductGroup> groups;
    QList<ProductCategory> categories;
    QList<Product> products;
    QList<ProductPackage> packages;

    // Keeps what the current app mode and order kind may show (see the source).
    static Parsed<Menu> fromJson(const QJsonObject &json, const OwnsBusiness &ownsBusiness = {});
    // The same from a big answer's parsed body (MyResult::bigData).
    static Parsed<Menu> fromNode(const json::Node &json, const OwnsBusiness &ownsBusiness = {});

    // Selection. The getters select the first group (and category) when none is.
    void setGroupItemSelected(const QString &groupId);
    void setCategoryItemSelected(const QString &categoryId);
    QList<ProductCategory> selectedGroupCategories() const;
    QList<Product> selectedGroupItems();
    QList<Product> selectedCategoryItems();
    QString selectedGroupName();
    bool isListModel();

    // The first product of that id; null when the menu has none.
    const Product *findProduct(const QString &id) const;

    // Cart figures. They cost the cart's lines, not the menu's length (see m_positions).
    double totalPrice(const QList<MemberSaleItem> &cart) const;
    int totalQty(const QList<MemberSaleItem> &cart) const;
    QList<Product> packagedItems(const QList<MemberSaleItem> &cart) const;
    void setPackages(const QList<MemberSaleItem> &cart);
    // The cart lines followed by one take-away line per needed container.
    QList<MemberSaleItem> itemsToSaleItems(const QList<MemberSaleItem> &cart) const;
    // The same, then the VIP room charge line when the branch has a room-charge product.
    QList<MemberSaleItem> itemsToSaleItemsVipTable(const QList<MemberSaleItem> &cart,
                                                   const RoomChargeRate &roomCharge) const;

    static QCoro::Task<MyResult> request(const QString &branchId, int role);
    static QCoro::Task<MyResult> requestItemVisible(const QString &branchId, const QString &id,
                                                    bool isActive);
    static QCoro::Task<MyResult> requestItemUpdate(const QString &branchId, const Product &product);
    static QCoro::Task<MyResult> requestPlan(const QString &branchId, const QString &date);
    static QCoro::Task<MyResult> requestPlanCreate(const QString &branchId, const QString &date);
    static QCoro::Task<MyResult> requestPlanDelete(const QString &branchId, const QString &date);
    static QCoro::Task<MyResult> requestPlanItemUpdate(const QString &planItemId, qint64 saleQty);
    static OrderedJson toMapItemUpdate(const Product &product);
    static OrderedJson toMapPlan(const QString &planItemId, qint64 saleQty);

private:
    // Where each product id sits in `products`. The list is public and edited in place (a
    // take-away flag, a product appended or overwritten), so the index is built on first use
    // and again when the list it was built for is gone (another buffer or length), a position
    // it gives no longer holds its id, or an id it lacks is found in the list. Not noticed: a
    // second product given, in place, an id the index already places. It travels with the
    // list when a menu is copied.
    struct ProductPositions {
        const Product *data = nullptr;
        qsizetype size = -1;
        QHash<QString, qsizetype> first;
        QHash<QString, QList<qsizetype>> more;  // later positions of an id met twice
    };
    mutable ProductPositions m_positions;

    QList<qsizetype> positionsOf(const QString &id) const;
    // The positions of the products with units in the cart, in menu order.
    QList<qsizetype> cartPositions(const QHash<QString, int> &units) const;

    int selectedGroupIndex() const;
    // Selects the first group when none is; -1 without groups.
    int ensureGroupSelected(bool remember);
    QList<Product> groupProducts(const QString &groupId) const;
};

// No data gives the empty menu. `ownsBusiness`: Menu::fromJson.
Parsed<Menu> dataToMenu(const MyResult &result, const std::function<bool()> &ownsBusiness = {});
