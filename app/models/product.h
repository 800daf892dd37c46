#pragma once
// A product of a business's catalogue as the back office sends it: what the ordering screen
// shows, what becomes a sale line, and what catalogue management edits. The other catalogue
// records (groups, categories, containers, option types, branch rows, ingredients) live in the
// headers included below.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "models/addingType.h"
#include "models/branchProduct.h"
#include "models/productGroup.h"
#include "models/productIngred.h"
#include "models/timeOfDay.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct MemberSaleItem;
namespace json {
template <typename T>
class KeptRecords;
}  // namespace json

// Where a cart line sits in a set; every id is optional. Named at the call site:
//   product.toSaleItem({.parentId = root.id, .setId = setId})
struct SaleItemIds {
    std::optional<QString> parentId = std::nullopt;
    std::optional<QString> rowId = std::nullopt;
    std::optional<QString> setId = std::nullopt;
    std::optional<QString> subSetId = std::nullopt;
};

struct Product {
    QString id;
    std::optional<QString> masterId = QString();
    QString code;
    QString name;
    QString subTitle;
    QString categoryId;
    QString categoryName;
    std::optional<QString> groupId = QString();
    std::optional<QString> groupName = QString();
    // The option type under which this product is offered as an option; empty for a product.
    QString typeId;
    QString typeName;
    double price = 0;
    QString imageId;
    std::optional<QString> imageUrl = QString();
    // A picture chosen on this device and not yet uploaded (its path), and its base64.
    std::optional<QString> imageFile;
    std::optional<QString> imageBase64;
    QString note;
    bool isActive = true;
    bool showOnMenu = true;
    bool noPickup = false;
    bool bestSeller = false;
    bool isService = false;
    // Ordered for take-away: the order kind at reading, then the cart page's toggle.
    bool toTake = false;
    ProductType productType = ProductType::food;
    // A take-away container.
    bool isPackage = false;
    // The container this product needs when taken away: packageQty of them per packageInQty.
    std::optional<QString> packageId = QString();
    int packageQty = 0;
    int packageInQty = 0;
    MenuModel model = MenuModel::r1W1H1;
    int calories = 0;
    int order = 0;
    std::optional<QString> planItemId = QString();
    // A day's sale plan: 64-bit, as the back office counts them.
    qint64 soldQty = 0;
    qint64 saleQty = 0;
    QString portion;
    std::optional<QDateTime> modified;
    double discountPercent = 0;
    double discountedPrice = 0;
    double priceWithDefaults = 0;
    // Edited as the bonus sum by the branch product settings.
    double refundAmount = 0;
    QList<ProductIngred> ingreds;
    // Tapping opens the option selector.
    bool hasSubProducts = false;
    // The daily sale window in seconds after midnight.
    std::optional<int> startTime;
    std::optional<int> endTime;

    bool operator==(const Product &) const = default;

    // The tile template and take-away flag depend on the app mode and the order type now.
    static Parsed<Product> fromJson(const QJsonObject &json);
    static Parsed<Product> fromNode(const json::Node &json);
    // A menu's products kept from its last read (core/keptRecords.h), and what a product's read
    // depends on beside its value: the app mode (the take-away flag of the order kind now is
    // settled by the menu on each product it keeps).
    static json::KeptRecords<Product> &keptReads();
    static int readContext();
    // A stand-in for a cart line's product that the menu no longer has: the line's own fields.
    static Product fromSaleLine(const MemberSaleItem &line);
    static Parsed<QList<ProductIngred>> ingredsMapToJson(const QJsonValue &value);
    OrderedJson toMap() const;
    // "size---name," per ingredient: "m---a.svg,s---b.svg,".
    QString ingredsToString() const;
    OrderedJson toMapMyImage() const;
    OrderedJson toMapMyImageDelete() const;

    std::optional<TimeOfDay> startTimeOfDay() const { return timeOfDayFromSeconds(startTime); }
    std::optional<TimeOfDay> endTimeOfDay() const { return timeOfDayFromSeconds(endTime); }
    void setStartTimeOfDay(std::optional<TimeOfDay> time) { startTime = secondsFromTimeOfDay(time); }
    void setEndTimeOfDay(std::optional<TimeOfDay> time) { endTime = secondsFromTimeOfDay(time); }

    bool isNoImage() const { return !imageUrl || imageUrl->isEmpty(); }
    QString getNoteOrSubtitle() const { return note.isEmpty() ? subTitle : note; }
    bool isPackaged() const { return packageId && !packageId->isEmpty(); }

    // Whole units of this product on the cart's top-level lines (option lines do not count).
    int qty(const QList<MemberSaleItem> &cart) const;
    // Containers the ordered quantity needs, rounded up; 0 without a packageInQty.
    int totalPackage(const QList<MemberSaleItem> &cart) const { return packagesFor(qty(cart)); }
    int packagesFor(int orderedQty) const;

    // The tile's span on the ordering screen's 120-cell staggered grid. A staggered tile
    // depends on the window's logical width, the device's full-screen flag and the orientation.
    int crossAxisCellCount(double screenWidth, bool isFullScreen) const;
    int mainAxisCellCount(double screenWidth, bool isFullScreen, bool isPortrait,
                          bool anySubTitle) const;

    // A new cart line of one unit.
    MemberSaleItem toSaleItem(const SaleItemIds &ids = {}) const;

    QCoro::Task<MyResult> requestCreate() const;
    // `field` names what changed ("order", "typeId", "isActive"), empty after an edit.
    QCoro::Task<MyResult> requestUpdate(const QString &field) const;
    QCoro::Task<MyResult> requestDelete() const;
    QCoro::Task<MyResult> requestImageChange() const;
    QCoro::Task<MyResult> requestImageDelete() const;
    // Sent as a branch row with price 0 and inactive: the server changes the window only.
    QCoro::Task<MyResult> requestUpdateTimeLimit(const QString &branchId) const;
};

// A single product gives the empty product for no data.
Parsed<QList<Product>> dataToProducts(const MyResult &result);
Parsed<Product> dataToProduct(const MyResult &result);
