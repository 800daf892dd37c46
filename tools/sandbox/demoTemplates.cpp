/*
 * Adds a group of made-up products to the demo menu, one or more for each tile model from 0 to 13,
 * and serves the icons they show. addDemoTemplates copies products the catalogue already has and
 * overrides what the templates need, so it must run once the catalogue is loaded.
 * installTemplateIcons registers the SVGs with the fake back office. The two meet only in the icon
 * path, "images/ingreds/" and the file name, which has to be the same on both sides.
 */
#include "demoTemplates.h"

#include "demoCatalogue.h"
#include "demoId.h"
#include "support/fakeBackOffice.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

// Drawn in the brand teal, which the tiles tint; the chili pair keeps its own colours.
const QList<std::pair<QString, QByteArray>> templateIcons{
    {u"chili.svg"_s,
     "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
     "<path d='M17 3c1 1 1 2 0 3 2 1 3 4 1 7-3 5-9 8-14 8 4-2 8-6 9-11 0-3 1-5 4-7z' fill='#00394D'/></svg>"},
    {u"chili1.svg"_s,
     "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
     "<path d='M17 6c2 1 3 4 1 7-3 5-9 8-14 8 4-2 8-6 9-11 0-3 1-4 4-4z' fill='#E53935'/>"
     "<path d='M15 6c0-2 1-4 3-4l1 1c-2 0-2 2-2 3z' fill='#43A047'/></svg>"},
    {u"chili2.svg"_s,
     "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
     "<path d='M12 6c2 1 3 4 1 7-2 4-6 7-10 8 3-2 5-6 6-10 0-3 1-5 3-5z' fill='#E53935'/>"
     "<path d='M19 6c2 1 3 4 1 7-2 4-6 7-10 8 3-2 5-6 6-10 0-3 1-5 3-5z' fill='#FB8C00'/>"
     "<path d='M11 6c0-2 1-3 2-4m5 4c0-2 1-3 2-4' stroke='#43A047' stroke-width='1.5' fill='none'/></svg>"},
    {u"leaf.svg"_s,
     "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
     "<path d='M4 20C4 10 10 4 20 4c0 10-6 16-16 16zm0 0l9-9' fill='#00394D' stroke='#00394D'/></svg>"},
    {u"milk.svg"_s,
     "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
     "<path d='M9 2h6v3l3 4v13H6V9l3-4z' fill='#00394D'/></svg>"},
};

// One row of the table in addDemoTemplates; the other product fields come from the copied menu
// product.
struct TemplateDemo {
    int model;  // MenuModel index
    QString name;
    double price;
    // Equal to `price` when the product has no discount.
    double discounted;
    int calories;
    bool bestSeller;
    QStringList icons;  // "size:name"
};

// Splits each entry at its first colon: "l:chili.svg" gives the size "l" and the name "chili.svg".
// The base is joined to the path as it is, so it has to end with a slash. Names are not checked
// here: one that templateIcons does not hold would get a URL that installTemplateIcons does not
// serve.
QJsonArray templateIngreds(const QStringList &icons, const QString &serverBase)
{
    QJsonArray ingreds;
    for (const QString &icon : icons) {
        const QString name = icon.section(u':', 1);
        ingreds.append(QJsonObject{{u"name"_s, name},
                                   {u"url"_s, serverBase + u"images/ingreds/"_s + name},
                                   {u"size"_s, icon.section(u':', 0, 0)}});
    }
    return ingreds;
}

}  // namespace

void addDemoTemplates(DemoCatalogue &catalogue, const QString &serverBase)
{
    // Each template product starts from a shown product of the demo menu: same fields, its
    // picture, a template and prices of its own.
    QList<QJsonObject> shown;
    // The candidates are gathered before the loop below appends to the same array, so a template
    // product never becomes the start of another. as_const keeps the loop from detaching the
    // array.
    for (const QJsonValue product : std::as_const(catalogue.products)) {
        if (product[u"showOnMenu"_s].toBool() && !product[u"hasSubProducts"_s].toBool()) {
            shown.append(product.toObject());
        }
    }
    // Leaves the catalogue untouched when there is nothing to copy: groups.first() needs a group,
    // and the modulo below needs at least one shown product.
    if (shown.isEmpty() || catalogue.groups.isEmpty()) {
        return;
    }
    const QString groupId = demoId(u"group"_s, u"templates"_s);
    QJsonObject group = catalogue.groups.first().toObject();
    group.insert(u"id"_s, groupId);
    group.insert(u"name"_s, u"Загварууд"_s);
    // Counted before the append, so the new group comes last: with 4 groups it gets order 5.
    group.insert(u"order"_s, int(catalogue.groups.size()) + 1);
    catalogue.groups.append(group);
    // Model 13 is shown as list rows and goes into a category of its own; the other models share
    // the tiles category.
    const QString tilesId = demoId(u"category"_s, u"templates/tiles"_s);
    const QString listId = demoId(u"category"_s, u"templates/list"_s);
    catalogue.categories.append(QJsonObject{{u"id"_s, tilesId}, {u"groupId"_s, groupId},
                                            {u"name"_s, u"Хавтан"_s}, {u"order"_s, 1}});
    catalogue.categories.append(QJsonObject{{u"id"_s, listId}, {u"groupId"_s, groupId},
                                            {u"name"_s, u"Жагсаалт"_s}, {u"order"_s, 2}});

    // Each model from 0 to 12 has one row and model 13 has two. Prices with and without a
    // discount, zero calories and empty icon lists are mixed on purpose of coverage, so a changed
    // row may drop a case from the menu.
    const QList<TemplateDemo> demos{
        {0, u"Том бууз"_s, 18000, 18000, 420, true, {u"l:chili.svg"_s, u"m:leaf.svg"_s}},
        {1, u"Хуушуурын сет"_s, 24000, 21000, 650, false, {u"m:chili1.svg"_s}},
        {2, u"Гурилтай шөл"_s, 16000, 14500, 380, true, {u"s:leaf.svg"_s, u"s:milk.svg"_s}},
        {3, u"Цуйван"_s, 17500, 17500, 0, false, {u"m:chili2.svg"_s}},
        {4, u"Банштай шөл"_s, 15000, 12000, 300, true, {u"m:chili.svg"_s}},
        {5, u"Шарсан тахиа"_s, 26000, 26000, 720, false, {u"l:chili2.svg"_s, u"s:leaf.svg"_s}},
        {6, u"Бургер"_s, 19500, 17000, 810, true, {u"m:milk.svg"_s}},
        {7, u"Сүүтэй цай"_s, 4500, 4500, 120, false, {u"s:milk.svg"_s}},
        {8, u"Лимонад"_s, 6500, 5500, 0, true, {}},
        {9, u"Жигнэмэг"_s, 3000, 2500, 90, false, {}},
        {10, u"Өдрийн хоол"_s, 22000, 22000, 560, false, {u"m:leaf.svg"_s}},
        {11, u"Шөлтэй хоол"_s, 20000, 18000, 0, true, {u"l:chili1.svg"_s}},
        {12, u"Хавирга"_s, 32000, 28000, 940, true, {u"l:chili.svg"_s, u"m:chili1.svg"_s, u"s:chili2.svg"_s}},
        {13, u"Ус"_s, 2000, 2000, 0, false, {}},
        {13, u"Жүүс"_s, 5000, 4000, 110, true, {}},
    };
    int order = 0;
    for (const TemplateDemo &demo : demos) {
        // `order` is still the zero-based index here, and the menu products are reused in turn:
        // with 6 of them, the seventh demo starts from the first again.
        QJsonObject product = shown.at(order % shown.size());
        const bool listRow = demo.model == 13;
        // The id is made from the name, so names in the table must differ from one another.
        product.insert(u"id"_s, demoId(u"product"_s, u"templates/"_s + demo.name));
        product.insert(u"code"_s, u"T-%1"_s.arg(order + 1));
        product.insert(u"name"_s, demo.name);
        product.insert(u"model"_s, demo.model);
        product.insert(u"price"_s, demo.price);
        product.insert(u"discountedPrice"_s, demo.discounted);
        product.insert(u"priceWithDefaults"_s, demo.price);
        // Derived from the two prices: 24000 lowered to 21000 gives 100 * 3000 / 24000 = 12.5. A
        // price of zero gives 0 instead of a division by zero.
        product.insert(u"discountPercent"_s, demo.price > 0 ? 100 * (demo.price - demo.discounted) / demo.price : 0.0);
        product.insert(u"calories"_s, demo.calories);
        product.insert(u"bestSeller"_s, demo.bestSeller);
        product.insert(u"ingreds"_s, templateIngreds(demo.icons, serverBase));
        product.insert(u"groupId"_s, groupId);
        product.insert(u"groupName"_s, u"Загварууд"_s);
        product.insert(u"categoryId"_s, listRow ? listId : tilesId);
        product.insert(u"categoryName"_s, listRow ? u"Жагсаалт"_s : u"Хавтан"_s);
        // The increment turns the index into a position counted from 1 and also moves the loop on,
        // so lines that need the index must stay above it.
        product.insert(u"order"_s, ++order);
        catalogue.products.append(product);
    }
}

// Registers one fixed answer for each icon, sent as image/svg+xml under the path that
// templateIngreds puts in the product's URLs.
void installTemplateIcons(kelmtest::FakeBackOffice &office)
{
    for (const auto &[name, svg] : templateIcons) {
        office.on("GET", u"images/ingreds/"_s + name, kelmtest::FakeResponse::raw(200, svg, "image/svg+xml"));
    }
}

}  // namespace sandbox
