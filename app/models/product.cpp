/*
 * Reads catalogue products from JSON, writes them back, and derives from them what ordering needs:
 * units in the cart, containers, tile spans and new cart lines. Both readers go through one
 * template, so small and big answers follow the same rules. A read also depends on the current app
 * mode and order type, which is why readContext exists beside the shared store in keptReads. The
 * request methods build a body from the product's fields and hand it to Utils::request; the caller
 * awaits the returned task.
 */
#include "models/product.h"

#include "core/json.h"
#include "core/keptRecords.h"
#include "core/utils.h"
#include "models/apiRequest.h"
#include "models/cartLine.h"
#include "models/memberSale.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// These modes lay every product out as a staggered tile and never look at "model".
bool staggeredMode()
{
    // These three modes decide two things together: whether readProduct looks at "model", and,
    // through readContext, what a kept record depends on.
    return Utils::appMode() == AppMode::kiosk || Utils::appMode() == AppMode::waiter
        || Utils::appMode() == AppMode::manager;
}

// Qt's values of an answer, or a Node of a big one: the same reads.
template <typename Source>
Parsed<Product> readProduct(const Source &json)
{
    // One reader goes through all the fields, and the outcome is settled in finish at the end, so
    // no field is checked one by one here. Which call a field uses is its contract: required,
    // nullable, or defaulted to the value given.
    json::Reader r(json);
    Product p;
    p.id = r.required<QString>("id");
    p.masterId = r.nullable<QString>("masterId");
    p.code = r.required<QString>("code");
    p.name = r.required<QString>("name");
    p.subTitle = r.required<QString>("subTitle");
    p.categoryId = r.defaulted<QString>("categoryId", QString());
    p.categoryName = r.defaulted<QString>("categoryName", QString());
    p.groupId = r.nullable<QString>("groupId");
    p.groupName = r.nullable<QString>("groupName");
    p.typeId = r.defaulted<QString>("typeId", QString());
    p.typeName = r.defaulted<QString>("typeName", QString());
    p.price = r.required<double>("price");
    p.imageId = r.defaulted<QString>("imageId", QString());
    p.imageUrl = r.nullable<QString>("imageUrl");
    p.note = r.required<QString>("note");
    p.isActive = r.required<bool>("isActive");
    p.showOnMenu = r.defaulted<bool>("showOnMenu", true);
    p.noPickup = r.defaulted<bool>("noPickup", false);
    p.bestSeller = r.defaulted<bool>("bestSeller", false);
    p.isService = r.defaulted<bool>("isService", false);
    // Not taken from the JSON: the flag follows the order type at the moment of reading, so a
    // product kept across a change of order type carries the old value until it is set again.
    p.toTake = Utils::orderType() == OrderType::pickup;
    p.productType = r.defaulted<ProductType>("productType", ProductType::food);
    p.isPackage = r.defaulted<bool>("isPackage", false);
    p.packageId = r.nullable<QString>("packageId");
    p.packageQty = r.required<int>("packageQty");
    p.packageInQty = r.required<int>("packageInQty");
    // In a staggered mode the key is not read at all, so a missing or unknown model cannot fail
    // the product there. In other modes it is required.
    p.model = staggeredMode() ? MenuModel::staggered : r.required<MenuModel>("model");
    p.calories = r.required<int>("calories");
    p.order = r.defaulted<int>("order", 0);
    p.planItemId = r.nullable<QString>("planItemId");
    p.soldQty = r.defaulted<qint64>("soldQty", 0);
    p.saleQty = r.defaulted<qint64>("saleQty", 0);
    p.portion = r.required<QString>("portion");
    p.modified = r.nullable<QDateTime>("modified");
    p.discountPercent = r.defaulted<double>("discountPercent", 0);
    p.discountedPrice = r.defaulted<double>("discountedPrice", 0);
    // The fallback is the product's own price, so "price" has to be read before this line; read
    // earlier, the fallback would be the member's initial 0.
    p.priceWithDefaults = r.defaulted<double>("priceWithDefaults", p.price);
    p.refundAmount = r.defaulted<double>("refundAmount", 0);
    p.ingreds = r.defaulted<QList<ProductIngred>>("ingreds", {});
    p.hasSubProducts = r.defaulted<bool>("hasSubProducts", false);
    p.startTime = r.nullable<int>("startTime");
    p.endTime = r.nullable<int>("endTime");
    r.nullable<QString>("ingred");  // our own writer's text, sent back; validated, not kept
    return r.finish(std::move(p));
}

}  // namespace

Parsed<Product> Product::fromJson(const QJsonObject &json)
{
    return readProduct(json);
}

Parsed<Product> Product::fromNode(const json::Node &json)
{
    return readProduct(json);
}

// One store for the whole process, created on the first call and handed out by reference, so
// callers share it and see each other's changes.
json::KeptRecords<Product> &Product::keptReads()
{
    static json::KeptRecords<Product> kept;
    return kept;
}

// The app mode as a plain number. It matters because the same JSON gives a different `model` in a
// staggered mode than elsewhere, so a record read under one mode may not fit another.
int Product::readContext()
{
    return static_cast<int>(Utils::appMode());
}

Parsed<QList<ProductIngred>> Product::ingredsMapToJson(const QJsonValue &value)
{
    return ProductIngredGroup::filesMapToJson(value);
}

// The body for creating and updating a product. It is not the mirror of readProduct: names of
// category, group and type, the image URL, the sale window and the plan quantities are read but
// not written, and imageBase64 is written but not read. Enums go out as their index, and the
// ingredients are flattened into one text under "ingred", whereas the reader takes a list from
// "ingreds".
OrderedJson Product::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"masterId"_s, masterId},
                                {u"code"_s, code},
                                {u"name"_s, name},
                                {u"subTitle"_s, subTitle},
                                {u"categoryId"_s, categoryId},
                                {u"groupId"_s, groupId},
                                {u"typeId"_s, typeId},
                                {u"showOnMenu"_s, showOnMenu},
                                {u"noPickup"_s, noPickup},
                                {u"bestSeller"_s, bestSeller},
                                {u"price"_s, price},
                                {u"imageId"_s, imageId},
                                {u"imageBase64"_s, imageBase64},
                                {u"note"_s, note},
                                {u"isActive"_s, isActive},
                                {u"productType"_s, enumIndex(productType)},
                                {u"isService"_s, isService},
                                {u"isPackage"_s, isPackage},
                                {u"packageId"_s, packageId},
                                {u"packageQty"_s, packageQty},
                                {u"packageInQty"_s, packageInQty},
                                {u"model"_s, enumIndex(model)},
                                {u"calories"_s, calories},
                                {u"order"_s, order},
                                {u"portion"_s, portion},
                                {u"discountPercent"_s, discountPercent},
                                {u"discountedPrice"_s, discountedPrice},
                                {u"ingred"_s, ingredsToString()}});
}

// An ingredient without a size writes an empty size; the icon editor never leaves one so.
QString Product::ingredsToString() const
{
    QString text;
    for (const ProductIngred &ingred : ingreds) {
        // The comma closes each entry instead of separating them, so the text ends in one, and no
        // ingredients give an empty text. An entry without a size becomes "---a.svg,".
        text += ingred.size.value_or(QString()) + u"---"_s + ingred.name + u',';
    }
    return text;
}

// The "id" here is the image's id, not the product's; requestImageChange sends the product's id in
// the query instead.
OrderedJson Product::toMapMyImage() const
{
    return OrderedJson::object({{u"id"_s, imageId}, {u"imageBase64"_s, imageBase64}});
}

OrderedJson Product::toMapMyImageDelete() const
{
    return OrderedJson::object({{u"url"_s, imageUrl}});
}

int Product::qty(const QList<MemberSaleItem> &cart) const
{
    int units = 0;
    for (const MemberSaleItem &line : cart) {
        // The same product can stand on several lines, so the loop adds up instead of stopping at
        // the first match. Option lines are left out even when their product id matches.
        if (line.productId == id && cartLine::isTopLevel(line)) {
            units += cartLine::wholeUnits(line.qty);
        }
    }
    return units;
}

int Product::packagesFor(int orderedQty) const
{
    // Without this check a product that has no container rule would divide by zero.
    if (packageInQty == 0) {
        return 0;
    }
    // With packageQty 2 and packageInQty 3, an order of 7 needs 7 * 2 / 3 = 4.67, rounded up to 5
    // containers. The cast to double comes first so that neither the multiplication overflows an
    // int nor the division drops the fraction before ceil sees it.
    return static_cast<int>(std::ceil(static_cast<double>(orderedQty) * packageQty / packageInQty));
}

// The tile's width in cells of a 120-cell row: 60 puts two tiles side by side, 40 three and 30
// four. Models not listed take the full row.
int Product::crossAxisCellCount(double screenWidth, bool isFullScreen) const
{
    switch (model) {
    case MenuModel::r2W1H1:
    case MenuModel::r2W2H3f:
    case MenuModel::r2W2H3h:
        return 60;
    case MenuModel::r3W1H1:
    case MenuModel::r3W2H3:
        return 40;
    case MenuModel::r4W1H1:
        return 30;
    case MenuModel::staggered: {
        // The window keeps a minimum width well above one tile, so the quotient is at least 1.
        const int tiles = static_cast<int>(screenWidth) / (isFullScreen ? 180 : 200);
        // A full-screen width of 1080 gives 1080 / 180 = 6 tiles of 20 cells; a window of 1000
        // gives 1000 / 200 = 5 tiles of 24. The division drops the remainder, so 7 tiles get 17
        // cells each and one cell of the row stays free. The lower bound of 1 keeps the division
        // valid for a width below one tile.
        return 120 / std::max(tiles, 1);
    }
    default:
        return 120;
    }
}

// The tile's height in the same cell unit as its width, so the two spans together set its shape:
// r2W2H3f is 60 wide and 90 high. Fixed models ignore the parameters; a staggered tile takes its
// height from its computed width.
int Product::mainAxisCellCount(double screenWidth, bool isFullScreen, bool isPortrait,
                               bool anySubTitle) const
{
    switch (model) {
    case MenuModel::r1W1H1:
    case MenuModel::simple:
    case MenuModel::dynamic:
        return 120;
    case MenuModel::r1W2H1:
    case MenuModel::r2W1H1:
    case MenuModel::r3W2H3:
        return 60;
    case MenuModel::r1W3H1:
        return 20;
    case MenuModel::r1W7H2:
        return 36;
    case MenuModel::r2W2H3f:
    case MenuModel::r2W2H3h:
        return 90;
    case MenuModel::r3W1H1:
        return 40;
    case MenuModel::r4W1H1:
        return 30;
    case MenuModel::list:
        return 28;
    case MenuModel::staggered:
        // Leaves the switch for the calculation below, which is where the window and orientation
        // count.
        break;
    }
    // Subtitles make a difference in landscape only. A staggered tile 24 cells wide becomes 31
    // high in portrait (31.2 cut down), 33 in landscape when there are subtitles and 28 without.
    const double factor = isPortrait ? 1.3 : (anySubTitle ? 1.4 : 1.2);
    return static_cast<int>(crossAxisCellCount(screenWidth, isFullScreen) * factor);
}

// Copies the product's current values into the line, so a later change to the product does not
// alter a line already made. The ids only place the line within a set; left out, the row id
// becomes an empty text and the others stay unset.
MemberSaleItem Product::toSaleItem(const SaleItemIds &ids) const
{
    MemberSaleItem line;
    line.id = ids.rowId.value_or(QString());
    line.productId = id;
    line.itemName = name;
    line.imageUrl = imageUrl;
    // A product without a group goes into the cart with an empty group id.
    line.groupId = groupId.value_or(QString());
    line.categoryId = categoryId;
    line.price = price;
    line.discountPercent = discountPercent;
    line.discountedPrice = discountedPrice;
    line.qty = 1;
    // Starts at 0 although one unit is set; no total is worked out in this method.
    line.priceTotal = 0;
    line.orderStatus = OrderStatus::none;
    line.toTake = toTake;
    line.returnedQty = 0;
    line.parentId = ids.parentId;
    line.setId = ids.setId;
    line.subSetId = ids.subSetId;
    return line;
}

Parsed<QList<Product>> dataToProducts(const MyResult &result)
{
    return result.dataToList<Product>();
}

Parsed<Product> dataToProduct(const MyResult &result)
{
    return result.dataToObject<Product>();
}

QCoro::Task<MyResult> Product::requestCreate() const
{
    return Utils::request(utils::myUrl(u"product"_s), HttpRequestType::post, toMap());
}

// The whole product goes into the body whatever `field` says; the name travels in the query beside
// it. The sale window is not in that body and has its own request, requestUpdateTimeLimit.
QCoro::Task<MyResult> Product::requestUpdate(const QString &field) const
{
    return Utils::request(utils::myUrl(u"product"_s, apiRequest::query({{u"field"_s, field}})),
                          HttpRequestType::put, toMap());
}

QCoro::Task<MyResult> Product::requestDelete() const
{
    return Utils::request(utils::myUrl(u"product"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}

// The product is named in the query and the picture in the body, so imageId and imageBase64 have
// to be set on this product before the call.
QCoro::Task<MyResult> Product::requestImageChange() const
{
    return Utils::request(
        utils::myUrl(u"product/image/change"_s, apiRequest::query({{u"productId"_s, id}})),
        HttpRequestType::put, toMapMyImage());
}

// Unlike requestDelete, this delete request carries a body: the URL of the picture to remove.
QCoro::Task<MyResult> Product::requestImageDelete() const
{
    return Utils::request(
        utils::myUrl(u"product/image"_s, apiRequest::query({{u"productId"_s, id}})),
        HttpRequestType::delete_, toMapMyImageDelete());
}

QCoro::Task<MyResult> Product::requestUpdateTimeLimit(const QString &branchId) const
{
    BranchProduct row;
    row.branchId = branchId;
    row.productId = id;
    row.price = 0;
    row.isActive = false;
    // Both ends of the window are sent as they stand on this product, so changing one end sends
    // the other along with it, including an end that is not set.
    row.startTime = startTime;
    row.endTime = endTime;
    return row.requestUpdateTimeLimit();
}

Product Product::fromSaleLine(const MemberSaleItem &line)
{
    // Everything not copied keeps the struct's defaults: the code, ingredients and group id are
    // empty, the discount percent is 0 and the product counts as active. Such a product is fit for
    // showing its line, but sending it through toMap would write those defaults.
    Product made;
    made.id = line.productId;
    made.name = line.itemName;
    made.imageUrl = line.imageUrl;
    made.price = line.price;
    made.discountedPrice = line.discountedPrice;
    return made;
}
