#pragma once
// Ingredient icons: the server's SVG files offered in groups, and the ones a product shows.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct ProductIngred {
    QString name;
    QString url;
    // "s", "m" or "l"; none or empty text means the icon is not chosen.
    std::optional<QString> size;

    bool isChosen() const { return size && !size->isEmpty(); }
    bool operator==(const ProductIngred &) const = default;

    static Parsed<ProductIngred> fromJson(const QJsonObject &json);
    static Parsed<ProductIngred> fromNode(const json::Node &json);
};

struct ProductIngredGroup {
    // A translation key.
    QString name;
    // The most icons of the group one product may show; 1 is a single choice.
    int selection = 0;
    QList<ProductIngred> files;

    static Parsed<ProductIngredGroup> fromJson(const QJsonObject &json);
    // Null gives no icons; otherwise every element, in order.
    static Parsed<QList<ProductIngred>> filesMapToJson(const QJsonValue &value);
    // The chosen icons, in order.
    QList<ProductIngred> selected() const;

    static QCoro::Task<MyResult> requestSvgIngreds();
};

Parsed<QList<ProductIngredGroup>> dataToProductIngredGroups(const MyResult &result);
