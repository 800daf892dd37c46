// The home tab's demo: three app banners with their products, and the published businesses
// that a customer searches and opens for pickup, each with one or two branches.

#include "demoId.h"
#include "demoWorld.h"
#include "foodPicture.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QJsonArray>
#include <QJsonObject>

#include <iterator>
#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

// Names repeat every 15 businesses, and kind and hours follow along because 3 and 5 divide 15. So
// 45 businesses carry 15 different names, three times each: numbers 1, 16 and 31 look alike but
// for their key, id and logo address.
constexpr int publicBusinessCount = 45;

// Both pointers are set or both are null. Callers that choose by `open` alone, as
// publicBusinesses() does, rely on this before they read `close`.
struct PublicHours {
    const char16_t *open;
    const char16_t *close;
};

// Open all day (no hours), ordinary days, and a late bar whose closing hour is past midnight.
const PublicHours publicHours[] = {{u"09:00:00", u"22:00:00"}, {u"08:00:00", u"20:00:00"},
                                   {nullptr, nullptr},         {u"11:00:00", u"23:30:00"},
                                   {u"18:00:00", u"02:00:00"}};

// The count of 15 is written out again as the modulus in publicBusinesses(), so a name added here
// shows only when that number changes too.
const char16_t *const publicNames[] = {u"Нарны", u"Хөх тэнгэр", u"Алтан", u"Говь", u"Сэлэнгэ", u"Хан-Уул",
                                      u"Тэрэлж", u"Мөнх", u"Орхон", u"Эрдэнэ", u"Цэцэг", u"Баян-Өлгий",
                                      u"Туул", u"Онон", u"Хэрлэн"};
// Kinds, hints, shapes and colours are parallel lists read with the same index, the business's
// index modulo 3. An entry moved in one list must move in all four, or a pizza place gets a cup
// for its logo.
const char16_t *const publicKinds[] = {u"кафе", u"зоогийн газар", u"пицца"};
const char16_t *const publicHints[] = {u"Кофе, бялуу, өглөөний цай", u"Монгол үндэсний хоол",
                                      u"Пицца, паста, салат"};
const char *const publicShapes[] = {"cup", "dumpling", "pizza"};
const QColor publicColors[] = {QColor(0xF4, 0x84, 0x1A), QColor(0x2E, 0x7D, 0x32), QColor(0xC6, 0x28, 0x28)};

// Group layouts by index: the published businesses show the list, stack and floating-button
// layouts first, then the others in turn.
const int publicGroupModels[] = {6, 4, 5, 3, 0, 2, 1};

// One business as two answers need it: `master` is an entry of the paged list, and `branches` is
// the whole answer for that master's id.
struct PublicBusiness {
    QJsonObject master;
    QJsonArray branches;
};

// The branch starts as a copy of the demo's pickup branch, so it keeps every field that is not
// replaced below. The inserts change only the copy. `key` must differ between branches, since the
// id is made from it.
QJsonObject publicBranch(const DemoWorld &world, const QJsonObject &master, const QString &key,
                         const QString &name, const PublicHours &hours)
{
    QJsonObject branch = world.business.pickup;
    branch.insert(u"id"_s, demoId(u"public-branch"_s, key));
    branch.insert(u"code"_s, key.toUpper());
    branch.insert(u"name"_s, name);
    branch.insert(u"masterId"_s, master[u"id"_s]);
    branch.insert(u"masterName"_s, master[u"name"_s]);
    // A branch always carries both hours, and all day is written as midnight to midnight. The
    // master leaves both keys out in that case.
    branch.insert(u"openHour"_s, QString::fromUtf16(hours.open ? hours.open : u"00:00:00"));
    branch.insert(u"closedHour"_s, QString::fromUtf16(hours.close ? hours.close : u"00:00:00"));
    return branch;
}

// The same businesses, ids and branches on every call; pictures are served from `base`.
QList<PublicBusiness> publicBusinesses(const DemoWorld &world, const QString &base)
{
    // The id of each business comes from its key and not from `base`. That lets findDemoBranch()
    // and demoMenuStyle() build the list again with an empty base and still match ids given out
    // earlier.
    QList<PublicBusiness> businesses;
    for (int i = 0; i < publicBusinessCount; ++i) {
        const int kind = i % 3;
        // Keys count from 1 while the index counts from 0: index 0 is "public-1", and its branches
        // are "public-1-1" and, for odd indexes only, "public-N-2". installHomePictures() builds
        // the same logo names from the position in the list.
        const QString key = u"public-%1"_s.arg(i + 1);
        const QString name = QString::fromUtf16(publicNames[i % 15]) + u' ' + QString::fromUtf16(publicKinds[kind]);
        const PublicHours &hours = publicHours[i % 5];
        QJsonObject master{{u"id"_s, demoId(u"public-master"_s, key)},
                           {u"name"_s, name},
                           {u"hint"_s, QString::fromUtf16(publicHints[kind])},
                           {u"logoUrl"_s, base + u"home/logo/"_s + key + u".png"_s}};
        if (hours.open) {
            master.insert(u"openHour"_s, QString::fromUtf16(hours.open));
            master.insert(u"closeHour"_s, QString::fromUtf16(hours.close));
        }
        PublicBusiness business{.master = master, .branches = {}};
        business.branches.append(publicBranch(world, master, key + u"-1"_s, name + u" — Төв"_s, hours));
        // Every other business has a second branch, so both ways of opening one show.
        if (i % 2 == 1) {
            business.branches.append(publicBranch(world, master, key + u"-2"_s, name + u" — Зайсан"_s, hours));
        }
        businesses.append(business);
    }
    return businesses;
}

// An empty `path` gives an empty `imgUrl`, not the bare base address, which would point at no
// picture.
QJsonObject bannerItem(const QString &base, const QString &path, const QString &title, const QString &subTitle,
                       double price, double discountedPrice)
{
    return {{u"title"_s, title},
            {u"subTitle"_s, subTitle},
            {u"price"_s, price},
            {u"discountedPrice"_s, discountedPrice},
            {u"imgUrl"_s, path.isEmpty() ? QString() : base + path}};
}

// The soup prices follow the note's 20%: 14000 becomes 11200 and 12000 becomes 9600. The third
// soup has no picture, no subtitle and a discounted price of 0, and the coffee banner has no
// `items` key, so the sparse forms of the data appear as well.
QJsonArray demoBanners(const QString &base)
{
    return {
        QJsonObject{{u"title"_s, u"Өвлийн халуун шөл"_s},
                    {u"note"_s, u"Бүх шөл 20% хямдралтай, 12-р сарын 31 хүртэл."_s},
                    {u"imgUrl"_s, base + u"home/banner/soup.png"_s},
                    {u"items"_s, QJsonArray{bannerItem(base, u"home/item/tsuivan.png"_s, u"Гурилтай шөл"_s,
                                                       u"Үхрийн мах, ногоо"_s, 14000, 11200),
                                            bannerItem(base, u"home/item/buuz.png"_s, u"Бууз"_s,
                                                       u"8 ширхэг"_s, 12000, 9600),
                                            bannerItem(base, QString(), u"Ногоотой шөл"_s, QString(), 9000, 0)}}},
        QJsonObject{{u"title"_s, u"Шинэ пицца"_s},
                    {u"note"_s, QString()},
                    {u"imgUrl"_s, base + u"home/banner/pizza.png"_s},
                    {u"items"_s, QJsonArray{bannerItem(base, u"home/item/pizza.png"_s, u"Маргарита"_s,
                                                       u"30 см"_s, 28000, 24000)}}},
        QJsonObject{{u"title"_s, u"Кофе + бялуу"_s},
                    {u"note"_s, u"Өглөө 10 цагаас өмнө кофе авбал бялуу бэлэг."_s},
                    {u"imgUrl"_s, base + u"home/banner/coffee.png"_s}},
    };
}

// The pictures above, drawn on their first request and kept.
void installHomePictures(FakeBackOffice &office, const QList<PublicBusiness> &businesses)
{
    // The keys are both the routes and the tails of the addresses in demoBanners() and
    // publicBusinesses(). A path changed in one place must change in the other.
    QHash<QString, FoodPicture> pictures{
        {u"home/banner/soup.png"_s, {u"Өвлийн шөл"_s, QColor(0xC6, 0x28, 0x28), u"bowl"_s}},
        {u"home/banner/pizza.png"_s, {u"Шинэ пицца"_s, QColor(0xF4, 0x84, 0x1A), u"pizza"_s}},
        {u"home/banner/coffee.png"_s, {u"Кофе + бялуу"_s, QColor(0x5D, 0x40, 0x37), u"cup"_s}},
        {u"home/item/tsuivan.png"_s, {u"Гурилтай шөл"_s, QColor(0xEF, 0x6C, 0x00), u"bowl"_s}},
        {u"home/item/buuz.png"_s, {u"Бууз"_s, QColor(0x8D, 0x6E, 0x63), u"dumpling"_s}},
        {u"home/item/pizza.png"_s, {u"Маргарита"_s, QColor(0xD8, 0x43, 0x15), u"pizza"_s}},
    };
    for (int i = 0; i < businesses.size(); ++i) {
        pictures.insert(u"home/logo/public-%1.png"_s.arg(i + 1),
                        {businesses.at(i).master[u"name"_s].toString(), publicColors[i % 3],
                         QString::fromLatin1(publicShapes[i % 3])});
    }
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
        // The buffer is shared, so a copy of the handler still sees the picture that was drawn
        // first. The description is captured by value because the hash is gone when this function
        // returns.
        auto png = std::make_shared<QByteArray>();
        office.on("GET", picture.key(), [png, food = picture.value()](const RecordedRequest &) {
            if (png->isEmpty()) {
                *png = drawFoodPicture(food);
            }
            return FakeResponse::raw(200, *png, "image/png");
        });
    }
}

// Filters by name first and cuts the page afterwards, so the paging total counts all matches and
// not the page's items. An empty search matches every name.
FakeResponse publicPage(const QList<PublicBusiness> &businesses, const RecordedRequest &request)
{
    // Text that is no number reads as 0 and is raised to 1, so neither the page nor its size can
    // be zero or negative.
    const int page = std::max(1, formValue(request.query, u"page"_s).toInt());
    const int count = std::max(1, formValue(request.query, u"count"_s).toInt());
    const QString search = formValue(request.query, u"search"_s).trimmed();
    QJsonArray found;
    for (const PublicBusiness &business : businesses) {
        if (business.master[u"name"_s].toString().contains(search, Qt::CaseInsensitive)) {
            found.append(business.master);
        }
    }
    QJsonArray items;
    // With 45 matches and a count of 20, page 2 takes indexes 20 to 39, page 3 takes 40 to 44, and
    // page 4 is empty. Widening before the multiplication keeps large request values from
    // overflowing an int.
    for (qsizetype i = qsizetype(page - 1) * count; i < found.size() && i < qsizetype(page) * count; ++i) {
        items.append(found.at(i));
    }
    return FakeResponse::envelope(
        QJsonObject{{u"paging"_s, pagingJson(int(found.size()), count, page)}, {u"items"_s, items}});
}

}  // namespace

// The owners' branches are asked first, then the published ones. An id found in neither gives an
// empty object, which callers must check for.
QJsonObject findDemoBranch(const DemoWorld &world, const QString &id)
{
    const QJsonObject own = world.owners.branch(id);
    if (!own.isEmpty()) {
        return own;
    }
    for (const PublicBusiness &business : publicBusinesses(world, QString())) {
        for (const QJsonValue branch : business.branches) {
            if (branch[u"id"_s].toString() == id) {
                return branch.toObject();
            }
        }
    }
    return {};
}

// A branch whose master is not a published business keeps the demo restaurant's style unchanged.
QJsonObject demoMenuStyle(const DemoWorld &world, const QJsonObject &branch)
{
    QJsonObject style = world.business.menuStyle(branch);
    const QList<PublicBusiness> businesses = publicBusinesses(world, QString());
    for (qsizetype i = 0; i < businesses.size(); ++i) {
        if (businesses.at(i).master[u"id"_s] == branch[u"masterId"_s]) {
            // Its own name over its menu, not the demo restaurant's.
            style.insert(u"name"_s, businesses.at(i).master[u"name"_s]);
            // Seven layouts against 45 businesses: index 0 gets 6, index 1 gets 4, and index 7
            // starts again at 6.
            const int model = publicGroupModels[i % std::size(publicGroupModels)];
            style.insert(u"groupModel"_s, model);
            style.insert(u"kioskGroupModel"_s, model);
        }
    }
    return style;
}

// The handlers keep a reference to `world`, so it must outlive the office's use of these routes.
// The base address is read once here and is fixed in every picture address from then on.
void installHomeRoutes(FakeBackOffice &office, const DemoWorld &world)
{
    const QString base = office.baseUrl();
    // Built once and shared by the list and branch handlers, which may run long after this
    // function returns.
    const auto businesses = std::make_shared<const QList<PublicBusiness>>(publicBusinesses(world, base));
    office.on("GET", u"banners"_s, FakeResponse::envelope(demoBanners(base)));
    office.on("GET", u"masters/paging"_s, [businesses](const RecordedRequest &request) {
        return publicPage(*businesses, request);
    });
    office.on("GET", u"branches"_s, [&world, businesses](const RecordedRequest &request) {
        const QString masterId = formValue(request.query, u"masterId"_s);
        for (const PublicBusiness &business : *businesses) {
            if (business.master[u"id"_s].toString() == masterId) {
                return FakeResponse::envelope(business.branches);
            }
        }
        // Any id that is not a published business is left to the owners' own branches.
        return FakeResponse::envelope(world.owners.branches(masterId));
    });
    installHomePictures(office, *businesses);
}

}  // namespace sandbox
