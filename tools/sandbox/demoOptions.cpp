/*
 * Gives chosen demo products their options, and derives from the catalogue the flat list of links
 * and the choice ranges per product. Options are written by product name and type key, then turned
 * into link objects that carry copies of the parent's, the option's and the type's data. The
 * products and types must therefore be in the catalogue before addDemoOptions runs, and
 * allDemoLinks shows its options only when called after it.
 */
#include "demoOptions.h"

#include "demoCatalogue.h"
#include "demoId.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

// One option as written below; limits left at 0 mean none, and an override of the type's
// range is given by the group's first option.
struct DemoOption {
    QString type;
    QString product;
    double price = 0;
    bool isDefault = false;
    bool isLocked = false;
    // Quantity counted into the parent's price with defaults, and only when isDefault is set.
    int defaultQty = 0;
    int minQty = 0;
    int maxQty = 0;
    // Set by hand for the link; setDemoOptions marks the option's own product separately, so the
    // two have to agree.
    bool hasOptions = false;
    // Null means no override, which keeps it apart from a real limit of 0.
    QJsonValue overrideMin = QJsonValue::Null;
    QJsonValue overrideMax = QJsonValue::Null;
};

// Finds a type by the id computed from its key, not by its name, so the key must be the one the
// catalogue's type id was made from. An unknown key ends the program, which shows a typing mistake
// in the demo data at once.
QJsonObject demoOptionType(const DemoCatalogue &catalogue, const QString &key)
{
    const QString id = demoId(u"type"_s, key);
    for (const QJsonValue type : catalogue.types) {
        if (type[u"id"_s].toString() == id) {
            return type.toObject();
        }
    }
    qFatal("sandbox: no option type %s", qPrintable(key));
}

// Builds one link per option, in the order given. The type's name and range are copied into each
// link, while an override stays on the option that states it: for the fries, the ketchup link has
// overrideMinSelect 1 and the two other sauces have null.
QJsonArray demoOptionLinks(const DemoCatalogue &catalogue, const QJsonObject &parent,
                           const QList<DemoOption> &options)
{
    QJsonArray links;
    for (const DemoOption &option : options) {
        const QJsonObject sub = catalogue.product(option.product);
        const QJsonObject type = demoOptionType(catalogue, option.type);
        const QString parentId = parent[u"id"_s].toString();
        // The link id is made from both product ids, so ketchup has one link id under the burger
        // and another under the fries. Listing the same option twice under one parent would repeat
        // the id. orderNo reads the size before the append, so it starts at 1 and runs on across
        // types: the burger's extras get 1 to 4 and its sauces 5 to 7.
        links.append(QJsonObject{
            {u"id"_s, demoId(u"subproduct"_s, parentId + u'/' + sub[u"id"_s].toString())},
            {u"productId"_s, parentId},
            {u"subProductId"_s, sub[u"id"_s]},
            {u"productName"_s, parent[u"name"_s]},
            {u"productImageUrl"_s, parent[u"imageUrl"_s]},
            {u"subProductName"_s, sub[u"name"_s]},
            {u"imageUrl"_s, sub[u"imageUrl"_s]},
            {u"isDefault"_s, option.isDefault},
            {u"maxQty"_s, option.maxQty},
            {u"orderNo"_s, links.size() + 1},
            {u"isLocked"_s, option.isLocked},
            {u"isShowImage"_s, true},
            {u"price"_s, option.price},
            {u"defaultQty"_s, option.defaultQty},
            {u"minQty"_s, option.minQty},
            {u"typeId"_s, type[u"id"_s]},
            {u"typeName"_s, type[u"name"_s]},
            {u"isMultiple"_s, type[u"isMultiple"_s]},
            {u"typeMinSelect"_s, type[u"minSelect"_s]},
            {u"typeMaxSelect"_s, type[u"maxSelect"_s]},
            {u"overrideMinSelect"_s, option.overrideMin},
            {u"overrideMaxSelect"_s, option.overrideMax},
            {u"hasSubProducts"_s, option.hasOptions},
        });
    }
    return links;
}

// Replaces the product's links, then updates the product itself. The product is edited as a copy,
// so the changes reach the catalogue only through the replace at the end.
void setDemoOptions(DemoCatalogue &catalogue, const QString &productName,
                    const QList<DemoOption> &options)
{
    QJsonObject product = catalogue.product(productName);
    catalogue.subProducts.insert(product[u"id"_s].toString(),
                                 demoOptionLinks(catalogue, product, options));
    // The price with the default options, as the back office works it out.
    double withDefaults = product[u"price"_s].toDouble();
    for (const DemoOption &option : options) {
        // For the double burger this adds 2000 * 1 for the cheese and 0 * 1 for the ketchup, so
        // 2000 in all. The locked egg and pepperoni's cheese with its minimum of one are not
        // marked as default and add nothing.
        withDefaults += option.isDefault ? option.price * option.defaultQty : 0;
    }
    // An option with options of its own says so on its product too.
    for (qsizetype i = 0; i < catalogue.products.size(); ++i) {
        if (catalogue.products.at(i)[u"id"_s] == product[u"id"_s]) {
            product.insert(u"hasSubProducts"_s, true);
            product.insert(u"priceWithDefaults"_s, withDefaults);
            // Replacing at the same index keeps the catalogue's order, which allDemoLinks follows.
            catalogue.products.replace(i, product);
        }
    }
}

}  // namespace

void addDemoOptions(DemoCatalogue &catalogue)
{
    // Up to three extras: cheese to start with, an egg that always comes, fries with a sauce of
    // their own; and one sauce, ketchup unless another is chosen. On sale, so its tile strikes
    // the base price beside the discounted one, not the price with the cheese.
    setDemoOptions(catalogue, u"Давхар бургер"_s,
                   {{.type = u"extras"_s, .product = u"Нэмэлт бяслаг"_s, .price = 2000, .isDefault = true,
                     .defaultQty = 1, .maxQty = 2},
                    {.type = u"extras"_s, .product = u"Шарсан өндөг"_s, .isLocked = true, .maxQty = 1},
                    {.type = u"extras"_s, .product = u"Бэкон"_s, .price = 3000, .maxQty = 2},
                    {.type = u"extras"_s, .product = u"Шарсан төмс"_s, .price = 4500, .hasOptions = true},
                    {.type = u"sauce"_s, .product = u"Кетчуп"_s, .isDefault = true, .defaultQty = 1},
                    {.type = u"sauce"_s, .product = u"Сармисны соус"_s, .price = 500},
                    {.type = u"sauce"_s, .product = u"BBQ соус"_s, .price = 500}});
    // The fries' own sauce: one is required.
    setDemoOptions(catalogue, u"Шарсан төмс"_s,
                   {{.type = u"sauce"_s, .product = u"Кетчуп"_s, .overrideMin = 1},
                    {.type = u"sauce"_s, .product = u"Сармисны соус"_s, .price = 500},
                    {.type = u"sauce"_s, .product = u"BBQ соус"_s, .price = 500}});
    // Two toppings, shared between olives and mushrooms.
    setDemoOptions(catalogue, u"Хавай"_s,
                   {{.type = u"extras"_s, .product = u"Чидун"_s, .price = 2500, .overrideMin = 2,
                     .overrideMax = 2},
                    {.type = u"extras"_s, .product = u"Мөөг"_s, .price = 2500}});
    // At least one portion of cheese, at most two.
    setDemoOptions(catalogue, u"Пепперони"_s,
                   {{.type = u"extras"_s, .product = u"Нэмэлт бяслаг"_s, .price = 3000, .minQty = 1,
                     .maxQty = 2},
                    {.type = u"extras"_s, .product = u"Чидун"_s, .price = 2500},
                    {.type = u"extras"_s, .product = u"Мөөг"_s, .price = 2500},
                    {.type = u"extras"_s, .product = u"Халапеньо"_s, .price = 1500, .maxQty = 1}});
}

// Goes through the products and looks up the links of each, so the result has the order of the
// products and, within one, the order of its options. A product without links adds nothing.
QJsonArray allDemoLinks(const DemoCatalogue &catalogue)
{
    QJsonArray links;
    for (const QJsonValue product : catalogue.products) {
        for (const QJsonValue link : catalogue.subProducts.value(product[u"id"_s].toString())) {
            links.append(link);
        }
    }
    return links;
}

QHash<QString, QJsonArray> demoTypeLimits(const DemoCatalogue &catalogue)
{
    QHash<QString, QJsonArray> limits;
    // Adds one product's range to the array of its type; the first use of a type id creates that
    // array. The type's own range is stored beside the product's, so a reader can compare the two.
    const auto limit = [&](const QString &productName, const QString &typeKey, const QJsonValue &min,
                           const QJsonValue &max) {
        const QJsonObject product = catalogue.product(productName);
        const QJsonObject type = demoOptionType(catalogue, typeKey);
        // A product missing from the catalogue is skipped, whereas a missing type has already
        // ended the program in the lookup above.
        if (product.isEmpty()) {
            return;
        }
        const QString typeId = type[u"id"_s].toString();
        limits[typeId].append(QJsonObject{{u"id"_s, demoId(u"limit"_s, typeKey + u'/' + productName)},
                                          {u"productId"_s, product[u"id"_s]},
                                          {u"productName"_s, product[u"name"_s]},
                                          {u"typeId"_s, typeId},
                                          {u"typeName"_s, type[u"name"_s]},
                                          {u"typeMinSelect"_s, type[u"minSelect"_s]},
                                          {u"typeMaxSelect"_s, type[u"maxSelect"_s]},
                                          {u"minSelect"_s, min},
                                          {u"maxSelect"_s, max}});
    };
    limit(u"Давхар бургер"_s, u"sauce"_s, 1, 1);
    // The null minimum sets no lower limit for this product, only the upper one.
    limit(u"Хүүхдийн бургер"_s, u"extras"_s, QJsonValue::Null, 1);
    return limits;
}

}  // namespace sandbox
