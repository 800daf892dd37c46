// Each catalogue record is known by its name in its business (a gift card group by its note, a
// discount by its requirement). The name is part of the scope, so that a create of another
// record in between does not take the look-up away from one that may have landed.

#include "models/creating/creatingTables.h"

#include "models/addingType.h"
#include "models/discount.h"
#include "models/giftcard.h"
#include "models/master.h"
#include "models/productGroup.h"

using namespace Qt::StringLiterals;
using creatingRoutes::inList;

namespace {

// The look-up of the record named by the body's `field` in the list `load` reads of `scope`.
CreatedLookUp namedIn(const QString &scope, ResultRequest load, const SentCreate &sent,
                      const QString &field = u"name"_s)
{
    return inList(scope + u'/' + sent.bodyText(field).trimmed(), std::move(load), sent, field);
}

CreatedLookUp productCreated(const SentCreate &sent)
{
    const QString masterId = sent.bodyText(u"masterId"_s);
    return namedIn(masterId, [masterId] { return Master::requestProducts(masterId, std::nullopt); }, sent);
}

CreatedLookUp groupCreated(const SentCreate &sent)
{
    const QString masterId = sent.queryValue(u"masterId"_s);
    return namedIn(masterId, [masterId] { return ProductGroup::requestItems(masterId); }, sent);
}

CreatedLookUp categoryCreated(const SentCreate &sent)
{
    const QString masterId = sent.queryValue(u"masterId"_s);
    const QString groupId = sent.bodyText(u"groupId"_s);
    return namedIn(masterId + u'/' + groupId,
                 [masterId, groupId] { return ProductCategory::requestItems(masterId, groupId); }, sent);
}

CreatedLookUp addingTypeCreated(const SentCreate &sent)
{
    const QString masterId = sent.queryValue(u"masterId"_s);
    return namedIn(masterId, [masterId] { return AddingType::requestItems(masterId); }, sent);
}

CreatedLookUp discountCreated(const SentCreate &sent)
{
    const QString masterId = sent.bodyText(u"masterId"_s);
    return namedIn(masterId, [masterId] { return Discount::request(masterId); }, sent, u"requirment"_s);
}

CreatedLookUp giftcardGroupCreated(const SentCreate &sent)
{
    const QString masterId = sent.bodyText(u"masterId"_s);
    return namedIn(masterId, [masterId] { return GiftCardGroup::request(masterId); }, sent, u"note"_s);
}

}  // namespace

CreatingTable catalogueRoutes()
{
    return {.creating = {{.route = u"product"_s, .lookUp = productCreated},
                         {.route = u"product/group"_s, .lookUp = groupCreated},
                         {.route = u"product/category"_s, .lookUp = categoryCreated},
                         {.route = u"product/type"_s, .lookUp = addingTypeCreated},
                         {.route = u"product/discount"_s, .lookUp = discountCreated},
                         {.route = u"giftcard/group"_s, .lookUp = giftcardGroupCreated}},
            .repeatable = {}};
}
