/*
 * Builds the demo catalogue from a JSON menu compiled into the program. A builder reads the file
 * once and makes types, packages, groups with their products, and extras, each step leaving
 * lookups that later steps use; the links between products and their options come last, when both
 * ends exist. Ids are derived from keys and names in the data, so records can refer to each other
 * without a table of ids. Picture addresses are handed out along the way, while what to draw is
 * stored under the relative path. The finished catalogue then gets further options and templates
 * before it is returned.
 */
#include "demoCatalogue.h"

#include "business.h"
#include "demoId.h"
#include "demoOptions.h"
#include "demoTemplates.h"

#include <QFile>
#include <QJsonDocument>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

// Either returns an object or ends the program: qFatal does not come back, so callers need no
// check. The demo cannot run without its menu.
QJsonObject readMenuData()
{
    QFile file(u":/sandbox/menu.json"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("sandbox: the demo menu is not compiled in");
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Text that does not parse gives an empty document, which is not an object either, so this one
    // test catches both broken JSON and a file whose top level is an array.
    if (!document.isObject()) {
        qFatal("sandbox: the demo menu is not a JSON object: %s", qPrintable(error.errorString()));
    }
    return document.object();
}

// The fields every demo product shares; the caller fills in what makes it this product.
QJsonObject baseProduct(const Business &business, const QString &id, const QJsonObject &item)
{
    const double price = item.value(u"price"_s).toDouble();
    // Without a "discounted" entry the discounted price is the price itself, which makes the
    // percentage below 0.
    const double discounted = item.value(u"discounted"_s).toDouble(price);
    // The percentage is worked back from the two prices: 10000 reduced to 8000 gives 20. A price
    // of 0 skips the division and gets 0 percent.
    return {
        {u"id"_s, id},
        {u"masterId"_s, business.id},
        {u"code"_s, u"P-"_s + id.left(6).toUpper()},
        {u"name"_s, item.value(u"name"_s).toString()},
        {u"subTitle"_s, item.value(u"en"_s).toString()},
        {u"typeId"_s, QString()},
        {u"typeName"_s, QString()},
        {u"price"_s, price},
        {u"imageId"_s, demoId(u"image"_s, id)},
        {u"note"_s, item.value(u"en"_s).toString()},
        {u"isActive"_s, true},
        {u"noPickup"_s, false},
        {u"bestSeller"_s, item.value(u"bestSeller"_s).toBool()},
        {u"isService"_s, false},
        {u"productType"_s, item.value(u"drink"_s).toBool() ? 1 : 0},
        {u"isPackage"_s, false},
        {u"packageId"_s, QJsonValue::Null},
        {u"packageQty"_s, 0},
        {u"packageInQty"_s, 0},
        {u"model"_s, 0},
        {u"calories"_s, item.value(u"calories"_s).toInt()},
        {u"portion"_s, item.value(u"portion"_s).toString()},
        {u"discountPercent"_s, price > 0 ? 100 * (price - discounted) / price : 0.0},
        {u"discountedPrice"_s, discounted},
        {u"priceWithDefaults"_s, price},
        {u"refundAmount"_s, 0.0},
        {u"hasSubProducts"_s, false},
        {u"startTime"_s, QJsonValue::Null},
        {u"endTime"_s, QJsonValue::Null},
        {u"ingreds"_s, QJsonArray()},
    };
}

// Carries the state of one build: the catalogue being filled and the lookups that the steps share.
// A builder is good for one build only, as the result is moved out at the end.
class Builder {
public:
    Builder(const Business &business, const QString &serverBase)
        : business(business), serverBase(serverBase), data(readMenuData())
    {
    }

    // The sequence matters. Menu products need the package id, so packages come before groups;
    // links need types, extras and menu products, so options come last. Groups are numbered from 1
    // in the order of the file.
    DemoCatalogue build()
    {
        addTypes();
        addPackages();
        int order = 0;
        for (const QJsonValue group : data.value(u"groups"_s).toArray()) {
            addGroup(group.toObject(), ++order);
        }
        addExtras();
        addOptions();
        // The catalogue is a member, so a plain return would copy it; the explicit move hands over
        // its contents instead.
        return std::move(catalogue);
    }

private:
    void addTypes()
    {
        int order = 0;
        for (const QJsonValue value : data.value(u"types"_s).toArray()) {
            const QJsonObject type = value.toObject();
            const QString key = type.value(u"key"_s).toString();
            catalogue.types.append(QJsonObject{
                {u"id"_s, demoId(u"type"_s, key)},
                {u"masterId"_s, business.id},
                {u"name"_s, type.value(u"name"_s)},
                {u"isMultiple"_s, type.value(u"isMultiple"_s)},
                {u"order"_s, ++order},
                {u"minSelect"_s, type.value(u"minSelect"_s)},
                {u"maxSelect"_s, type.value(u"maxSelect"_s)},
            });
            // Keeps the type under its short key from the file, because options name their type by
            // that key and not by its id.
            typesByKey.insert(key, catalogue.types.last().toObject());
        }
    }

    void addPackages()
    {
        for (const QJsonValue value : data.value(u"packages"_s).toArray()) {
            const QJsonObject package = value.toObject();
            // Kept in a member for menuProduct; with several packages in the file, the last one is
            // what packaged products refer to.
            packageId = demoId(u"package"_s, package.value(u"key"_s).toString());
            catalogue.packages.append(QJsonObject{{u"id"_s, packageId},
                                                  {u"code"_s, package.value(u"code"_s)},
                                                  {u"name"_s, package.value(u"name"_s)},
                                                  {u"price"_s, package.value(u"price"_s)}});
        }
    }

    void addGroup(const QJsonObject &group, int order)
    {
        const QString key = group.value(u"key"_s).toString();
        const QString groupId = demoId(u"group"_s, key);
        const QColor color(group.value(u"color"_s).toString());
        // The relative path is the key that the picture routes are installed under, and the
        // address is the server base with this path appended. No slash is put between them, so the
        // base has to end with one.
        const QString iconPath = u"images/groups/"_s + groupId + u".svg"_s;
        catalogue.groupIcons.insert(iconPath, {group.value(u"name"_s).toString(), color,
                                               group.value(u"shape"_s).toString()});
        catalogue.groups.append(QJsonObject{{u"id"_s, groupId},
                                            {u"name"_s, group.value(u"name"_s)},
                                            {u"masterName"_s, business.name},
                                            {u"svgUrl"_s, serverBase + iconPath},
                                            {u"svgName"_s, group.value(u"shape"_s)},
                                            {u"order"_s, order},
                                            {u"hasPin"_s, group.value(u"pin"_s).toBool()}});
        // The categories of this group only, by their short key, so that the products below can
        // look up the id and name of theirs.
        QHash<QString, QJsonObject> categories;
        int categoryOrder = 0;
        for (const QJsonValue value : group.value(u"categories"_s).toArray()) {
            const QJsonObject category = value.toObject();
            // The group's key is put in front, so two groups may use the same category key and
            // still get different category ids.
            const QString categoryKey = key + u'/' + category.value(u"key"_s).toString();
            categories.insert(category.value(u"key"_s).toString(),
                              {{u"id"_s, demoId(u"category"_s, categoryKey)},
                               {u"groupId"_s, groupId},
                               {u"name"_s, category.value(u"name"_s)},
                               {u"order"_s, ++categoryOrder}});
            catalogue.categories.append(categories.value(category.value(u"key"_s).toString()));
        }
        int productOrder = 0;
        for (const QJsonValue value : group.value(u"products"_s).toArray()) {
            const QJsonObject item = value.toObject();
            // A category key that the group does not have gives an empty object; the product then
            // goes out without categoryId and categoryName, as inserting an undefined value adds
            // nothing.
            const QJsonObject category = categories.value(item.value(u"category"_s).toString());
            QJsonObject product = menuProduct(item, color, group.value(u"shape"_s).toString());
            product.insert(u"groupId"_s, groupId);
            product.insert(u"groupName"_s, group.value(u"name"_s));
            product.insert(u"categoryId"_s, category.value(u"id"_s));
            product.insert(u"categoryName"_s, category.value(u"name"_s));
            // Counts through the whole group, not anew for each category, so the products of one
            // category may be numbered 2, 5, 6.
            product.insert(u"order"_s, ++productOrder);
            catalogue.products.append(product);
        }
    }

    QJsonObject menuProduct(const QJsonObject &item, const QColor &color, const QString &groupShape)
    {
        const QString name = item.value(u"name"_s).toString();
        // The id comes from the name alone, so names must be unique across the whole menu: two
        // items with one name would share an id, a picture path and their options.
        const QString id = demoId(u"product"_s, name);
        QJsonObject product = baseProduct(business, id, item);
        product.insert(u"showOnMenu"_s, true);
        // An item without a shape of its own is drawn with the group's shape.
        product.insert(u"imageUrl"_s, picture(id, {name, color, item.value(u"shape"_s).toString(groupShape)}));
        if (item.value(u"packaged"_s).toBool() && !packageId.isEmpty()) {
            product.insert(u"packageId"_s, packageId);
            product.insert(u"packageQty"_s, 1);
            product.insert(u"packageInQty"_s, 1);
        }
        QStringList optionSets;
        for (const QJsonValue set : item.value(u"options"_s).toArray()) {
            optionSets.append(set.toString());
        }
        // The single "set" entry goes after those in "options", which puts its links last in the
        // product's numbering.
        if (item.contains(u"set"_s)) {
            optionSets.append(item.value(u"set"_s).toString());
        }
        if (!optionSets.isEmpty()) {
            product.insert(u"hasSubProducts"_s, true);
            // Stores a copy of the product as it is now, before the group and category are filled
            // in. That is enough for the links, which read only its id, name and picture address.
            pendingOptions.append({product, optionSets});
        }
        return product;
    }

    // Options are products of their own that the menu does not show.
    void addExtras()
    {
        for (const QJsonValue value : data.value(u"extras"_s).toArray()) {
            const QJsonObject item = value.toObject();
            const QString key = item.value(u"key"_s).toString();
            // The "extra/" prefix keeps an extra's id apart from that of a menu product whose name
            // equals the extra's key.
            const QString id = demoId(u"product"_s, u"extra/"_s + key);
            QJsonObject product = baseProduct(business, id, item);
            product.insert(u"showOnMenu"_s, false);
            product.insert(u"imageUrl"_s, picture(id, {item.value(u"name"_s).toString(), QColor(0x8a, 0x6d, 0x3b),
                                                       u"plate"_s}));
            // An extra belongs to no category or group. The fields are still present, as empty
            // text and null, and the order is 0.
            product.insert(u"categoryId"_s, QString());
            product.insert(u"groupId"_s, QJsonValue::Null);
            product.insert(u"groupName"_s, QJsonValue::Null);
            product.insert(u"order"_s, 0);
            // Kept by key for the links, and also added to the products, so that an extra can be
            // found and sold like any other product.
            extrasByKey.insert(key, product);
            catalogue.products.append(product);
        }
    }

    void addOptions()
    {
        const QJsonObject sets = data.value(u"optionSets"_s).toObject();
        // Goes through the products that asked for options and stores one list of links under each
        // product's id. A set name that the file does not define adds no links.
        for (const auto &[product, optionSets] : pendingOptions) {
            QJsonArray links;
            for (const QString &set : optionSets) {
                for (const QJsonValue option : sets.value(set).toArray()) {
                    // The number runs on across the sets: a product with a set of 2 and a set of 3
                    // options gets 1 to 5.
                    links.append(link(product, option.toObject(), int(links.size()) + 1));
                }
            }
            catalogue.subProducts.insert(product.value(u"id"_s).toString(), links);
        }
    }

    QJsonObject link(const QJsonObject &parent, const QJsonObject &option, int orderNo) const
    {
        const QString key = option.value(u"product"_s).toString();
        // An option names either an extra by its key or a menu product by its name; an extra wins
        // if both match. This lookup is the reason that links are made after all products.
        const QJsonObject sub = extrasByKey.contains(key) ? extrasByKey.value(key) : catalogue.product(key);
        const QJsonObject type = typesByKey.value(option.value(u"type"_s).toString());
        const QString parentId = parent.value(u"id"_s).toString();
        const QString subId = sub.value(u"id"_s).toString();
        // The link's id is made from both ends, so one extra can be offered by many products and
        // each offer has its own id. Price and quantities come from the option entry, not from the
        // sub product, so the same extra may cost different amounts under different products.
        return {
            {u"id"_s, demoId(u"subproduct"_s, parentId + u'/' + subId)},
            {u"productId"_s, parentId},
            {u"subProductId"_s, subId},
            {u"productName"_s, parent.value(u"name"_s)},
            {u"productImageUrl"_s, parent.value(u"imageUrl"_s)},
            {u"subProductName"_s, sub.value(u"name"_s)},
            {u"imageUrl"_s, sub.value(u"imageUrl"_s)},
            {u"isDefault"_s, option.value(u"isDefault"_s).toBool()},
            {u"maxQty"_s, option.value(u"maxQty"_s).toInt()},
            {u"orderNo"_s, orderNo},
            {u"isLocked"_s, option.value(u"isLocked"_s).toBool()},
            {u"isShowImage"_s, true},
            {u"price"_s, option.value(u"price"_s).toDouble()},
            {u"defaultQty"_s, option.value(u"defaultQty"_s).toInt()},
            {u"minQty"_s, option.value(u"minQty"_s).toInt()},
            {u"typeId"_s, type.value(u"id"_s)},
            {u"typeName"_s, type.value(u"name"_s)},
            {u"isMultiple"_s, type.value(u"isMultiple"_s)},
            {u"typeMinSelect"_s, type.value(u"minSelect"_s)},
            {u"typeMaxSelect"_s, type.value(u"maxSelect"_s)},
            {u"overrideMinSelect"_s, QJsonValue::Null},
            {u"overrideMaxSelect"_s, QJsonValue::Null},
            {u"hasSubProducts"_s, false},
        };
    }

    // Does two things in one call: records what to draw under the relative path and returns the
    // full address for the product's JSON. An address made in another way would have no picture
    // behind it.
    QString picture(const QString &productId, const FoodPicture &picture)
    {
        const QString path = u"images/products/"_s + productId + u".png"_s;
        catalogue.pictures.insert(path, picture);
        return serverBase + path;
    }

    // Only a reference, so the business has to live until the build is done.
    const Business &business;
    const QString serverBase;
    const QJsonObject data;
    DemoCatalogue catalogue;
    // Empty until a package has been read; menuProduct then leaves the package fields at their
    // defaults even for an item marked as packaged.
    QString packageId;
    QHash<QString, QJsonObject> typesByKey;
    QHash<QString, QJsonObject> extrasByKey;
    // Products with options and the option sets they offer, linked once every product exists.
    QList<std::pair<QJsonObject, QStringList>> pendingOptions;
};

}  // namespace

DemoCatalogue DemoCatalogue::load(const Business &business, const QString &serverBase)
{
    // The temporary builder is gone after this line; the two calls below add to the finished
    // catalogue in place.
    DemoCatalogue catalogue = Builder(business, serverBase).build();
    addDemoOptions(catalogue);
    addDemoTemplates(catalogue, serverBase);
    return catalogue;
}

// Searches the list from the front and returns the first product with exactly this name, or an
// empty object. Extras are in the same list, so they can be found by name as well.
QJsonObject DemoCatalogue::product(const QString &name) const
{
    for (const QJsonValue product : products) {
        if (product[u"name"_s].toString() == name) {
            return product.toObject();
        }
    }
    return {};
}

QJsonObject DemoCatalogue::menu(const QJsonObject &style) const
{
    // Uses the complete product list, extras included; those carry showOnMenu false.
    return menu(style, products);
}

// Only the products are narrowed to what is sold. Groups, categories and packages go out complete,
// so a group may arrive with no product in it.
QJsonObject DemoCatalogue::menu(const QJsonObject &style, const QJsonArray &sold) const
{
    return {
        {u"products"_s, sold},
        {u"groups"_s, groups},
        {u"categories"_s, categories},
        {u"style"_s, style},
        {u"packages"_s, packages},
    };
}

}  // namespace sandbox
