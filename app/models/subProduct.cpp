/*
 * Reads, groups and edits the links that attach sub-products to a product. The request methods
 * answer a raw MyResult, which dataToSubProducts or dataToSubProduct turns into links; groupByType
 * then arranges a list of them by type, each group with its selection range. Edits go the other
 * way: toMap builds the update body, and toMapCreate extends it for a new link.
 */
#include "models/subProduct.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

#include <QHash>

using namespace Qt::StringLiterals;

// masterId is not read here, so it must be set separately on a parsed link before that link is
// used with toMapCreate.
Parsed<SubProduct> SubProduct::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    SubProduct link;
    link.id = r.defaulted<QString>("id", QString());
    link.productId = r.defaulted<QString>("productId", QString());
    link.subProductId = r.defaulted<QString>("subProductId", QString());
    link.productName = r.defaulted<QString>("productName", QString());
    link.productImageUrl = r.nullable<QString>("productImageUrl");
    link.subProductName = r.defaulted<QString>("subProductName", QString());
    link.imageUrl = r.nullable<QString>("imageUrl");
    link.isDefault = r.defaulted<bool>("isDefault", false);
    link.maxQty = r.defaulted<int>("maxQty", 0);
    link.orderNo = r.defaulted<int>("orderNo", 0);
    link.isLocked = r.defaulted<bool>("isLocked", false);
    link.isShowImage = r.defaulted<bool>("isShowImage", false);
    // Stays empty when absent, so a link without a price can be told from one priced 0.
    link.price = r.nullable<double>("price");
    link.defaultQty = r.defaulted<int>("defaultQty", 0);
    link.minQty = r.defaulted<int>("minQty", 0);
    link.typeId = r.nullable<QString>("typeId");
    link.typeName = r.nullable<QString>("typeName");
    link.isMultiple = r.defaulted<bool>("isMultiple", false);
    link.typeMinSelect = r.nullable<int>("typeMinSelect");
    link.typeMaxSelect = r.nullable<int>("typeMaxSelect");
    link.overrideMinSelect = r.nullable<int>("overrideMinSelect");
    link.overrideMaxSelect = r.nullable<int>("overrideMaxSelect");
    link.hasSubProducts = r.defaulted<bool>("hasSubProducts", false);
    r.nullable<QString>("parentTypeId");  // validated, not kept
    r.nullable<QString>("parentTypeName");
    return r.finish(std::move(link));
}

// The type's settings and the override limits are not part of the body, so changing them on a link
// does not send them.
OrderedJson SubProduct::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"isDefault"_s, isDefault},
                                {u"maxQty"_s, maxQty},
                                {u"price"_s, price},
                                {u"isLocked"_s, isLocked},
                                {u"isShowImage"_s, isShowImage},
                                {u"orderNo"_s, orderNo},
                                {u"defaultQty"_s, defaultQty},
                                {u"minQty"_s, minQty}});
}

OrderedJson SubProduct::toMapCreate() const
{
    // What is linked first, then the update body's settings without its id.
    OrderedJson body = OrderedJson::object({{u"masterId"_s, masterId},
                                            {u"productId"_s, productId},
                                            {u"subProductId"_s, subProductId}});
    // Copying from toMap keeps both bodies in step: a setting added there is sent on create as
    // well.
    const OrderedJson settings = toMap();
    for (const QString &key : settings.keys()) {
        if (key != u"id"_s) {
            body.insert(key, settings.value(key));
        }
    }
    return body;
}

// The range of a group comes from its first link alone; an override wins over the type's own
// value at each end separately, and links without a type form one group of their own.
QList<SubProductGroup> SubProduct::groupByType(const QList<SubProduct> &links)
{
    QList<SubProductGroup> groups;
    // Holds positions in groups, not pointers, because appending may move the elements. Groups
    // keep the order in which their types first appear in links.
    QHash<QString, qsizetype> indexOfKey;
    for (const SubProduct &link : links) {
        // Links without a type share the empty key, and a link whose typeId is an empty text joins
        // them.
        const QString key = link.typeId.value_or(QString());
        auto found = indexOfKey.constFind(key);
        if (found == indexOfKey.cend()) {
            SubProductGroup group;
            group.typeId = link.typeId;
            group.typeName = link.typeName.value_or(QString());
            group.isMultiple = link.isMultiple;
            // With a type range of 1 to 3 and only overrideMaxSelect set, to 2, the group gets 1
            // to 2. Presence decides, not value, so an override of 0 still wins. With neither
            // value set, min is 0 and max stays empty.
            group.min = link.overrideMinSelect.value_or(link.typeMinSelect.value_or(0));
            group.max = link.overrideMaxSelect ? link.overrideMaxSelect : link.typeMaxSelect;
            // The size is read before the append, so it is the index the new group is about to
            // take.
            found = indexOfKey.insert(key, groups.size());
            groups.append(std::move(group));
        }
        groups[*found].items.append(link);
    }
    return groups;
}

Parsed<QList<SubProduct>> dataToSubProducts(const MyResult &result)
{
    return result.dataToList<SubProduct>();
}

Parsed<SubProduct> dataToSubProduct(const MyResult &result)
{
    return result.dataToObject<SubProduct>();
}

QCoro::Task<MyResult> SubProduct::requestAll(const QString &masterId)
{
    return Utils::request(
        utils::myUrl(u"subproducts"_s, apiRequest::query({{u"masterId"_s, masterId}})));
}

QCoro::Task<MyResult> SubProduct::requestProductSubProducts(const QString &productId,
                                                            const QString &branchId)
{
    QString query = apiRequest::query({{u"productId"_s, productId}});
    // An empty branchId leaves the key out of the query altogether instead of sending it blank.
    if (!branchId.isEmpty()) {
        query += u'&' + apiRequest::query({{u"branchId"_s, branchId}});
    }
    return Utils::request(utils::myUrl(u"product/subproducts"_s, query));
}

QCoro::Task<MyResult> SubProduct::requestCreate() const
{
    // Create, update and delete share one path and differ by HTTP method. Create sends no id,
    // update carries it in the body, and delete puts it in the query.
    return Utils::request(utils::myUrl(u"subproduct"_s), HttpRequestType::post, toMapCreate());
}

QCoro::Task<MyResult> SubProduct::requestUpdate() const
{
    return Utils::request(utils::myUrl(u"subproduct"_s), HttpRequestType::put, toMap());
}

QCoro::Task<MyResult> SubProduct::requestDelete() const
{
    return Utils::request(utils::myUrl(u"subproduct"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}
