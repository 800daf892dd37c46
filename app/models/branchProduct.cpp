/*
 * Reads and writes the rows that tie one product to the branches selling it, and sends changes to
 * them. The list is asked for by product, and each row then creates, updates or deletes itself
 * under "branch/product". Both updates put the same body from toMap and differ only in the "field"
 * of the query, so a new kind of update needs its own field name.
 */
#include "models/branchProduct.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<BranchProduct> BranchProduct::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    BranchProduct row;
    row.branchId = r.required<QString>("branchId");
    row.branchName = r.required<QString>("branchName");
    // Null for a branch that does not sell the product, which must not fail the row. The empty
    // text a default-made row starts with is replaced by none here.
    row.productId = r.nullable<QString>("productId");
    row.matched = r.required<bool>("matched");
    row.price = r.required<double>("price");
    row.isActive = r.required<bool>("isActive");
    // Seconds after midnight, so 09:30 is 34200. None stays distinct from 0, which is midnight.
    row.startTime = r.nullable<int>("startTime");
    row.endTime = r.nullable<int>("endTime");
    return r.finish(std::move(row));
}

OrderedJson BranchProduct::toMap() const
{
    // The branch name and the matched flag are read but not sent back.
    return OrderedJson::object({{u"branchId"_s, branchId},
                                {u"productId"_s, productId},
                                {u"price"_s, price},
                                {u"isActive"_s, isActive},
                                {u"startTime"_s, startTime},
                                {u"endTime"_s, endTime}});
}

Parsed<QList<BranchProduct>> dataToBranchProducts(const MyResult &result)
{
    return result.dataToList<BranchProduct>();
}

Parsed<BranchProduct> dataToBranchProduct(const MyResult &result)
{
    return result.dataToObject<BranchProduct>();
}

QCoro::Task<MyResult> BranchProduct::requestProductBranches(const QString &productId)
{
    return Utils::request(
        utils::myUrl(u"product/branches"_s, apiRequest::query({{u"productId"_s, productId}})));
}

QCoro::Task<MyResult> BranchProduct::requestCreate() const
{
    return Utils::request(utils::myUrl(u"branch/product"_s), HttpRequestType::post, toMap());
}

QCoro::Task<MyResult> BranchProduct::requestUpdate() const
{
    return Utils::request(
        utils::myUrl(u"branch/product"_s, apiRequest::query({{u"field"_s, u"isActive"_s}})),
        HttpRequestType::put, toMap());
}

QCoro::Task<MyResult> BranchProduct::requestUpdateTimeLimit() const
{
    return Utils::request(
        utils::myUrl(u"branch/product"_s, apiRequest::query({{u"field"_s, u"timeLimit"_s}})),
        HttpRequestType::put, toMap());
}

QCoro::Task<MyResult> BranchProduct::requestDelete() const
{
    // A row has no id of its own: branch and product together name it. Without a product id the
    // query carries an empty text.
    return Utils::request(
        utils::myUrl(u"branch/product"_s,
                     apiRequest::query({{u"branchId"_s, branchId},
                                        {u"productId"_s, productId.value_or(QString())}})),
        HttpRequestType::delete_);
}
