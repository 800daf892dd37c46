/*
 * Puts the demo's catalogue behind the fake back office: branch menus, option links, help topics
 * and pictures. The start-up call first copies the demo data into the live catalogue, then decides
 * what each branch sells, and only then installs the routes. Menu and option requests read the
 * live catalogue anew each time, so an owner's edits show in the next answer. A menu passes
 * through pricing and, for the demo business's own branches, through the saved order and look. The
 * handlers refer to the world and do not copy it, so it has to outlive the office.
 */
#include "demoWorld.h"
#include "demoDrive.h"
#include "demoOptions.h"
#include "demoTemplates.h"
#include "foodPicture.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

// Gives every picture path of the catalogue a GET route of its own. The paths are the relative
// ones that the catalogue stored when it made the addresses, so the two match without any parsing.
void installPictures(FakeBackOffice &office, const DemoWorld &world)
{
    // Drawn on the first request and kept: sixty pictures take a moment to paint.
    for (auto picture = world.catalogue.pictures.cbegin(); picture != world.catalogue.pictures.cend(); ++picture) {
        // Each route has its own buffer, held by a shared pointer so that the bytes outlive this
        // loop and copies of the handler still share them. An empty buffer means "not drawn yet".
        auto png = std::make_shared<QByteArray>();
        office.on("GET", picture.key(), [png, food = picture.value()](const RecordedRequest &) {
            if (png->isEmpty()) {
                *png = drawFoodPicture(food);
            }
            return FakeResponse::raw(200, *png, "image/png");
        });
    }
    for (auto icon = world.catalogue.groupIcons.cbegin(); icon != world.catalogue.groupIcons.cend(); ++icon) {
        // Unlike the PNG pictures, the icons are drawn right here, while the routes are being
        // installed, and the finished answer is served from then on.
        office.on("GET", icon.key(), FakeResponse::raw(200, drawGroupIcon(icon.value()), "image/svg+xml"));
    }
}

// The help topics, a few pages each, their pictures drawn like the menu's and served here.
void installHelps(FakeBackOffice &office)
{
    struct Page {
        QString note;
        FoodPicture picture;  // no name: a page without picture
    };
    struct Topic {
        QString name;
        QList<Page> pages;
    };
    // The sample covers the odd shapes too: the second topic ends with a page that has no picture,
    // and the last topic has no pages at all.
    const QList<Topic> topics = {
        {u"Захиалга авах"_s,
         {{u"Меню хэсгээс бүтээгдэхүүнээ сонгоод сагсанд нэмнэ."_s, {u"Меню"_s, QColor::fromRgb(0xFFF4841Au), u"plate"_s}},
          {u"Сагсаа шалгаад «Төлөх» товчийг дарна."_s, {u"Сагс"_s, QColor::fromRgb(0xFF2C7BE5u), u"bowl"_s}},
          {u"Төлбөрийн хэлбэрээ сонгоод баримтаа авна."_s, {u"Төлбөр"_s, QColor::fromRgb(0xFF2E7D32u), u"cup"_s}}}},
        {u"Киоск холбох"_s,
         {{u"Шинэ төхөөрөмж дээр гарч ирэх QR кодыг уншуулна."_s, {u"QR код"_s, QColor::fromRgb(0xFF00394Du), u"glass"_s}},
          {u"Салбараа сонгоод киоскийн эрхийг асаана."_s, {}}}},
        {u"Тайлан харах"_s,
         {{u"Тайлан хэсэгт өдөр, сар, салбараар борлуулалтаа харна."_s, {u"Тайлан"_s, QColor::fromRgb(0xFF7360F2u), u"cake"_s}}}},
        {u"Хуудасгүй сэдэв"_s, {}},
    };
    // One store for all help pictures, keyed by path. The handlers share ownership of it, so it
    // lives on after this function returns.
    auto pictures = std::make_shared<QHash<QString, QByteArray>>();
    for (int t = 0; t < topics.size(); ++t) {
        for (int p = 0; p < topics.at(t).pages.size(); ++p) {
            const FoodPicture &picture = topics.at(t).pages.at(p).picture;
            if (!picture.name.isEmpty()) {
                // Topic and page are counted from 1: the second page of the first topic is
                // help/picture-1-2.png. The list below builds the same name again, so the two
                // patterns have to change together.
                const QString path = u"help/picture-%1-%2.png"_s.arg(t + 1).arg(p + 1);
                office.on("GET", path, [pictures, path, picture](const RecordedRequest &) {
                    // Draws the picture on the first request for this path; later requests get the
                    // stored bytes.
                    if (!pictures->contains(path)) {
                        pictures->insert(path, drawFoodPicture(picture));
                    }
                    return FakeResponse::raw(200, pictures->value(path), "image/png");
                });
            }
        }
    }
    // The pictures' addresses name the host the program reached this office by.
    office.on("GET", u"helps"_s, [topics](const RecordedRequest &request) {
        const QString base = u"https://"_s + QString::fromLatin1(request.header("Host")) + u'/';
        QJsonArray list;
        for (int t = 0; t < topics.size(); ++t) {
            QJsonArray items;
            for (int p = 0; p < topics.at(t).pages.size(); ++p) {
                const Page &page = topics.at(t).pages.at(p);
                QJsonObject item{{u"note"_s, page.note}};
                // A page without a picture has no imgUrl key at all, and no route was made for it
                // above.
                if (!page.picture.name.isEmpty()) {
                    item.insert(u"imgUrl"_s, base + u"help/picture-%1-%2.png"_s.arg(t + 1).arg(p + 1));
                }
                items.append(item);
            }
            QJsonObject topic{{u"name"_s, topics.at(t).name}};
            // A topic without pages goes out with its name only, without an empty items list.
            if (!items.isEmpty()) {
                topic.insert(u"items"_s, items);
            }
            list.append(topic);
        }
        return FakeResponse::envelope(list);
    });
}

// Every demo product is sold in the dine-in branch, every other one at the pickup counter too;
// a few have a daily window there (lunch, or the morning until 11:00).
void seedBranchProducts(DemoWorld &world)
{
    const QString dineIn = world.business.dineIn[u"id"_s].toString();
    const QString pickup = world.business.pickup[u"id"_s].toString();
    int index = 0;
    // Reads the products back from the live catalogue, so they have to be stored there first;
    // otherwise the loop finds nothing and no branch sells anything.
    for (const QJsonValue product : world.liveCatalogue.products(world.business.id)) {
        const QString id = product[u"id"_s].toString();
        world.liveCatalogue.setSold(dineIn, id, true);
        // Products 1, 6, 11 and so on are sold at the table from 39600 to 50400, which is 11:00 to
        // 14:00 in seconds of the day.
        if (index % 5 == 1) {
            world.liveCatalogue.setWindow(dineIn, id, 11 * 3600, 14 * 3600);
        }
        if (index % 2 == 0) {
            world.liveCatalogue.setSold(pickup, id, true);
            // Within the even products this picks 0, 4, 8 and so on for the morning window, 07:00
            // to 11:00. Product 16 meets both conditions, so it has a lunch window in one branch
            // and a morning window in the other.
            if (index % 4 == 0) {
                world.liveCatalogue.setWindow(pickup, id, 7 * 3600, 11 * 3600);
            }
        }
        ++index;
    }
}

// Sorts records by their "order" field and leaves the input as it is. A record without the field
// counts as 0 and so comes before those numbered from 1.
QJsonArray byOrder(const QJsonArray &records)
{
    QList<QJsonObject> sorted;
    for (const QJsonValue record : records) {
        sorted.append(record.toObject());
    }
    // The sort is stable: records with the same order keep the sequence in which they were stored,
    // so the list does not change from one request to the next.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a[u"order"_s].toInt() < b[u"order"_s].toInt();
    });
    QJsonArray kept;
    for (const QJsonObject &record : std::as_const(sorted)) {
        kept.append(record);
    }
    return kept;
}

// Each category's products by their order, in the places the category's products hold.
QJsonArray productsByOrder(const QJsonArray &products)
{
    // Remembers at which positions each category's products stand. Products without a category
    // share the empty key and are sorted among themselves.
    QHash<QString, QList<qsizetype>> places;
    for (qsizetype i = 0; i < products.size(); ++i) {
        places[products.at(i)[u"categoryId"_s].toString()].append(i);
    }
    QJsonArray ordered = products;
    // Each category writes only to its own positions, so the hash's random sequence does not
    // matter. Take products of categories A, B, A with orders 2, 1, 1: A holds places 0 and 2, so
    // its product with order 1 moves to 0 and the one with order 2 to 2, while B stays at 1.
    for (const QList<qsizetype> &at : std::as_const(places)) {
        QJsonArray own;
        for (const qsizetype i : at) {
            own.append(products.at(i));
        }
        own = byOrder(own);
        for (qsizetype k = 0; k < at.size(); ++k) {
            ordered.replace(at.at(k), own.at(k));
        }
    }
    return ordered;
}

// The demo business's own branch menu as the owner left it: groups, categories and products in
// the order the ordering page saved, and the look of the stored business record (its group
// template, colours, gaps and radii). A branch menu names no group icon files.
void ownMenuAsOrdered(const DemoWorld &world, QJsonObject &menu)
{
    using Kind = kelmtest::FakeCatalogue::Kind;
    QJsonArray groups;
    // Groups and categories are taken from the live records and replace those the menu was built
    // with, so added, renamed or moved ones show up.
    for (const QJsonValue group : byOrder(world.liveCatalogue.records(Kind::group, world.business.id))) {
        QJsonObject shown = group.toObject();
        shown.remove(u"svgName"_s);
        groups.append(shown);
    }
    menu.insert(u"groups"_s, groups);
    menu.insert(u"categories"_s, byOrder(world.liveCatalogue.records(Kind::category, world.business.id)));
    // The products, in contrast, are the ones already in the menu, only rearranged. Taking the
    // live list here would bring back products that this branch does not sell and lose the
    // worked-out prices.
    menu.insert(u"products"_s, productsByOrder(menu.value(u"products"_s).toArray()));
    const QJsonObject stored = world.owners.master(world.business.id);
    QJsonObject style = menu.value(u"style"_s).toObject();
    // Only these look fields are taken from the stored record; the names, the currency and the
    // logo in the style stay as the branch's style set them.
    for (const QString &key : {u"defaultColor"_s, u"backgroundColor"_s, u"textColor"_s, u"groupIconColor"_s,
                               u"productPadding"_s, u"productRadius"_s, u"groupModel"_s, u"kioskGroupModel"_s,
                               u"groupPadding"_s, u"groupRadius"_s}) {
        // A field that is missing or null in the stored record keeps the value the style already
        // has.
        if (stored.contains(key) && !stored.value(key).isNull()) {
            style.insert(key, stored.value(key));
        }
    }
    menu.insert(u"style"_s, style);
}

// The products' prices as the back office works them out from what the owner keeps: the
// price after the product's discount, and the price with the default options; a product the
// owner added or repriced has no stale or missing figure then (a missing one would sell for 0).
QJsonArray pricedAsSold(const QJsonArray &products, const QJsonArray &links)
{
    // Sums, for each product, what its default options add. Two default links of 500 × 2 and 1000
    // × 1 make 2000; links that are not default add nothing. A product's entry starts at 0 when it
    // is first touched.
    QHash<QString, double> defaults;
    for (const QJsonValue link : links) {
        if (link[u"isDefault"_s].toBool()) {
            defaults[link[u"productId"_s].toString()] += link[u"price"_s].toDouble() * link[u"defaultQty"_s].toDouble();
        }
    }
    QJsonArray priced;
    for (const QJsonValue value : products) {
        QJsonObject product = value.toObject();
        const double price = product[u"price"_s].toDouble();
        // Keeps the percentage between 0 and 100, so a stored figure out of range can neither make
        // the price negative nor raise it. A missing percentage reads as 0, which leaves the price
        // undiscounted.
        const double percent = std::clamp(product[u"discountPercent"_s].toDouble(), 0.0, 100.0);
        // Rounded to a whole amount: 9999 with 15 percent off is 8499.15 and becomes 8499.
        product.insert(u"discountedPrice"_s, std::round(price * (100 - percent) / 100));
        // Adds the options to the full price, not the discounted one: 10000 with defaults of 2000
        // gives 12000, whatever the discount. A product without default options gets its plain
        // price.
        product.insert(u"priceWithDefaults"_s, price + defaults.value(product[u"id"_s].toString()));
        priced.append(product);
    }
    return priced;
}

}  // namespace

// Fills the live catalogue and installs every catalogue route on the office. Meant to be called
// once at start-up: calling it again would store the demo data over what the owner has changed.
void installCatalogueRoutes(FakeBackOffice &office, DemoWorld &world)
{
    office.on("GET", u"branch/menu"_s, [&world](const RecordedRequest &request) {
        const QJsonObject branch = findDemoBranch(world, formValue(request.query, u"branchId"_s));
        // An unknown or missing branch id comes back as an empty object and is answered with an
        // error message, before anything is looked up for it.
        if (branch.isEmpty()) {
            return FakeResponse::error(u"Салбар олдсонгүй"_s);
        }
        // What the branch sells and the links are both read while answering, and the prices are
        // worked out from them on the spot, so a new discount or default option counts at once.
        const QJsonArray sold = pricedAsSold(world.liveCatalogue.branchProducts(world.business.id, branch[u"id"_s].toString()),
                                             world.liveCatalogue.links(world.business.id));
        QJsonObject menu = world.catalogue.menu(demoMenuStyle(world, branch), sold);
        // Only a branch whose master is the demo business gets the saved order and look; any other
        // branch keeps the menu as it was built.
        if (branch[u"masterId"_s].toString() == world.business.id) {
            ownMenuAsOrdered(world, menu);
        }
        return FakeResponse::envelope(menu);
    });
    using Kind = kelmtest::FakeCatalogue::Kind;
    // All records are stored under the business's id, the same id the handlers use to read them
    // back.
    world.liveCatalogue.setProducts(world.business.id, world.catalogue.products);
    world.liveCatalogue.setRecords(Kind::group, world.business.id, world.catalogue.groups);
    world.liveCatalogue.setRecords(Kind::category, world.business.id, world.catalogue.categories);
    world.liveCatalogue.setRecords(Kind::type, world.business.id, world.catalogue.types);
    world.liveCatalogue.setBranches(world.business.id, world.business.branches());
    world.liveCatalogue.setLinks(world.business.id, allDemoLinks(world.catalogue));
    const QHash<QString, QJsonArray> limits = demoTypeLimits(world.catalogue);
    for (auto typeLimits = limits.cbegin(); typeLimits != limits.cend(); ++typeLimits) {
        world.liveCatalogue.setLimits(typeLimits.key(), typeLimits.value());
    }
    // Has to come after the products and branches are stored, because it reads the products from
    // the live catalogue and marks them as sold in those branches.
    seedBranchProducts(world);
    world.liveCatalogue.install(office);
    // The ordering screen offers the links as the owner left them, in their order.
    office.on("GET", u"product/subproducts"_s, [&world](const RecordedRequest &request) {
        const QString productId = formValue(request.query, u"productId"_s);
        // Collects the links whose parent is the product asked for. An unknown product, or one
        // without options, is answered with an empty list and not with an error.
        QList<QJsonObject> offered;
        for (const QJsonValue link : world.liveCatalogue.links(world.business.id)) {
            if (link[u"productId"_s].toString() == productId) {
                offered.append(link.toObject());
            }
        }
        // Links with the same orderNo keep their stored sequence, as the sort is stable.
        std::stable_sort(offered.begin(), offered.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a[u"orderNo"_s].toInt() < b[u"orderNo"_s].toInt();
        });
        QJsonArray links;
        for (const QJsonObject &link : std::as_const(offered)) {
            links.append(link);
        }
        return FakeResponse::envelope(links);
    });
    installHelps(office);
    installPictures(office, world);
    installTemplateIcons(office);
    installIngredCatalogue(office, office.baseUrl());
    installDemoDrive(office, world);
    installPictureUploads(office);
}

}  // namespace sandbox
