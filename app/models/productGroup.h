#pragma once
// How a business arranges its products (groups shown as menus, categories inside them) and the
// take-away containers a branch menu lists beside its products.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct MemberSaleItem;

struct ProductCategory {
    QString id;
    QString groupId;
    QString name;
    int order = 0;
    // Chosen on the screen that shows it; never read or sent.
    bool selected = false;

    bool operator==(const ProductCategory &) const = default;

    static Parsed<ProductCategory> fromJson(const QJsonObject &json);
    static Parsed<ProductCategory> fromNode(const json::Node &json);
    OrderedJson toMap() const;

    // The whole units of the cart's top-level lines made from products of this category.
    int itemsQty(const QList<MemberSaleItem> &cart) const;

    static QCoro::Task<MyResult> requestItems(const QString &masterId, const QString &groupId);
    QCoro::Task<MyResult> requestCreate(const QString &masterId) const;
    QCoro::Task<MyResult> requestUpdate() const;
    QCoro::Task<MyResult> requestDelete() const;
};

struct ProductGroup {
    QString id;
    QString name;
    QString masterName;
    QString svgUrl;
    std::optional<QString> svgName = QString();
    int order = 0;
    bool selected = false;
    // Opening the group asks for the staff member's PIN.
    bool hasPin = false;

    bool operator==(const ProductGroup &) const = default;

    static Parsed<ProductGroup> fromJson(const QJsonObject &json);
    static Parsed<ProductGroup> fromNode(const json::Node &json);
    // A group's "categories": validated by the group reader, not kept. Null gives none.
    static Parsed<QList<ProductCategory>> urlsMapToJson(const QJsonValue &value);
    OrderedJson toMap() const;

    int itemsQty(const QList<MemberSaleItem> &cart) const;

    static QCoro::Task<MyResult> requestItems(const QString &masterId);
    QCoro::Task<MyResult> requestCreate(const QString &masterId) const;
    QCoro::Task<MyResult> requestUpdate() const;
    QCoro::Task<MyResult> requestDelete() const;
};

// A container product; read only from a branch menu's "packages".
struct ProductPackage {
    QString id;
    QString name;
    double price = 0;
    // Containers the current cart needs; kept by the menu.
    double qty = 0;

    bool operator==(const ProductPackage &) const = default;

    static Parsed<ProductPackage> fromJson(const QJsonObject &json);
    static Parsed<ProductPackage> fromNode(const json::Node &json);
};

Parsed<QList<ProductGroup>> dataToProductGroups(const MyResult &result);
Parsed<QList<ProductGroup>> dataToCategorys(const MyResult &result);
Parsed<ProductGroup> dataToProductGroup(const MyResult &result);
Parsed<QList<ProductCategory>> dataToProductCategories(const MyResult &result);
Parsed<ProductCategory> dataToProductCategory(const MyResult &result);
