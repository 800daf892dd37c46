// Catalogue records as the owner's forms make them in the demo business.

#include "sandbox/creatingSample.h"

#include "models/addingType.h"
#include "models/discount.h"
#include "models/giftcard.h"
#include "models/product.h"
#include "models/productGroup.h"
#include "support/fakeCatalogue.h"

#include <QDateTime>
#include <QJsonArray>

using namespace Qt::StringLiterals;
using sandboxtest::addCreatingSample;

namespace {

// Registers samples for the product, group, category, adding type, discount and gift card routes,
// all made for the one demo business. Each make fills a record and returns a closure that sends it
// later. Some records carry the business's id themselves, while others take it as an argument of
// the request, so it is captured beside them. Only the category looks up another record first.
QString businessOf(sandbox::Sandbox &sandbox)
{
    return sandbox.world().business.id;
}

const bool product = addCreatingSample({.route = u"product"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    Product made;
    made.masterId = businessOf(sandbox);
    made.name = u"Давхар бууз"_s;
    made.price = 9000;
    return [made] { return made.requestCreate(); };
}});

const bool group = addCreatingSample({.route = u"product/group"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    // The group has no business set on it, so the id goes along in the closure and is passed on
    // the call.
    ProductGroup made;
    made.name = u"Улирлын амттан"_s;
    return [made, masterId = businessOf(sandbox)] { return made.requestCreate(masterId); };
}});

const bool category = addCreatingSample({.route = u"product/category"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    const QString masterId = businessOf(sandbox);
    const QJsonArray groups = sandbox.world().liveCatalogue.records(kelmtest::FakeCatalogue::Kind::group, masterId);
    ProductCategory made;
    // A category belongs to a group, so the first live one is used. The business must have at
    // least one, or the group id would be empty.
    made.groupId = groups.first()[u"id"_s].toString();
    made.name = u"Хүйтэн"_s;
    return [made, masterId] { return made.requestCreate(masterId); };
}});

const bool addingType = addCreatingSample({.route = u"product/type"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    AddingType made;
    made.name = u"Нэмэлт соус"_s;
    return [made, masterId = businessOf(sandbox)] { return made.requestCreate(masterId); };
}});

const bool discount = addCreatingSample({.route = u"product/discount"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    // Starts from a fresh discount for the business as of now; only its text and percentage are
    // set here.
    Discount made = Discount::fresh(businessOf(sandbox), QDateTime::currentDateTime());
    made.requirment = u"Өглөөний хямдрал"_s;
    made.percent = 10;
    return [made] { return made.requestCreate(); };
}});

const bool giftcardGroup = addCreatingSample({.route = u"giftcard/group"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    GiftCardGroup made;
    made.masterId = businessOf(sandbox);
    made.date = QDateTime::currentDateTime();
    // Counted from the date just set, not from a second reading of the clock, so the term is 30
    // days exactly. The date must therefore be assigned first.
    made.endDate = made.date.addDays(30);
    made.amount = 20000;
    made.qty = 5;
    made.note = u"Шинэ жилийн карт"_s;
    // Here the request is a static function that takes the record as its argument.
    return [made] { return GiftCardGroup::requestCreate(made); };
}});

}  // namespace
