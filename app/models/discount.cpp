#include "models/discount.h"

#include "core/json.h"
#include "core/myResult.h"
#include "models/durationJson.h"

Parsed<DiscountBranch> DiscountBranch::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    DiscountBranch link;
    link.discountId = r.required<QString>("discountId");
    link.branchId = r.required<QString>("branchId");
    link.branchName = r.required<QString>("branchName");
    return r.finish(std::move(link));
}

Parsed<Discount> Discount::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Discount discount;
    discount.id = r.nullable<QString>("id");
    discount.masterId = r.required<QString>("masterId");
    discount.productId = r.defaulted<QString>("productId", QString());
    discount.groupId = r.defaulted<QString>("groupId", QString());
    discount.groupName = r.defaulted<QString>("groupName", QString());
    discount.categoryId = r.defaulted<QString>("categoryId", QString());
    discount.categoryName = r.defaulted<QString>("categoryName", QString());
    discount.productPrice = r.required<double>("productPrice");
    discount.requirment = r.required<QString>("requirment");
    discount.percent = r.required<double>("percent");
    discount.isActive = r.required<bool>("isActive");
    discount.startHours = json::readDuration(r, "startHours");
    discount.endHours = json::readDuration(r, "endHours");
    discount.startDate = r.required<QDateTime>("startDate");
    discount.endDate = r.required<QDateTime>("endDate");
    discount.branches = r.defaulted<QList<DiscountBranch>>("branches", {});
    discount.weekdaysMask = r.nullable<int>("weekdaysMask");
    return r.finish(std::move(discount));
}

Parsed<QList<Discount>> dataToDiscounts(const MyResult &result)
{
    return result.dataToList<Discount>();
}
