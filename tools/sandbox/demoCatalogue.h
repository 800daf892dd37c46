#pragma once
// The demo business's catalogue in the back office's wire form: products (the options' own
// products too), groups, categories, option types, the options of each product, take-away
// containers and the menu a branch serves. Read from the compiled-in data/menu.json.

#include "foodPicture.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace sandbox {

struct Business;

class DemoCatalogue {
public:
    // `serverBase` ("https://127.0.0.1:<port>/") is where the pictures are served.
    static DemoCatalogue load(const Business &business, const QString &serverBase);

    QJsonArray products;
    QJsonArray groups;
    QJsonArray categories;
    QJsonArray types;
    QJsonArray packages;
    // The option links of each product that has options, by the product's id.
    QHash<QString, QJsonArray> subProducts;
    // What to draw for each served picture, by its path ("images/products/<id>.png").
    QHash<QString, FoodPicture> pictures;
    // The group icons, by path ("images/groups/<id>.svg").
    QHash<QString, FoodPicture> groupIcons;

    // The product of that name; an empty object when there is none.
    QJsonObject product(const QString &name) const;
    // The menu of "branch/menu", with the branch's look.
    QJsonObject menu(const QJsonObject &style) const;
    // The same with the products as the branch sells them.
    QJsonObject menu(const QJsonObject &style, const QJsonArray &sold) const;
};

}  // namespace sandbox
