/*
 * Reads discounts, sends them back, works out a discounted price and writes weekday sets and hours
 * as text. Weekdays are kept as one bit mask in which Sunday is 1 and Saturday 64;
 * discountWeekdays ties each bit to its names and sets the display order. Creating and updating
 * send the same full body from Discount::toMap, where dates become local wall-clock text and hours
 * pass through discountHoursText.
 */
#include "models/discount.h"

#include "core/json.h"
#include "core/myResult.h"
#include "core/formats.h"
#include "core/utils.h"
#include "models/apiRequest.h"
#include "models/durationJson.h"

using namespace Qt::StringLiterals;

namespace {

// Local date-times without a zone: the back office takes the owner's wall clock.
QString discountDateText(const QDateTime &time)
{
    // The text carries no zone, so a time held in UTC or at another offset must be converted
    // first. On a machine at UTC+8, 04:00 UTC has to be written as 12:00.
    return utils::standardDateTimeText(time.timeSpec() == Qt::LocalTime ? time : time.toLocalTime());
}

}  // namespace

Parsed<DiscountBranch> DiscountBranch::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    DiscountBranch link;
    link.discountId = r.required<QString>("discountId");
    link.branchId = r.required<QString>("branchId");
    link.branchName = r.required<QString>("branchName");
    return r.finish(std::move(link));
}

OrderedJson DiscountBranch::toMap() const
{
    // The branch's name is read but not sent; the two ids make the link.
    return OrderedJson::object({{u"discountId"_s, discountId}, {u"branchId"_s, branchId}});
}

Parsed<Discount> Discount::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Discount discount;
    discount.id = r.nullable<QString>("id");
    discount.masterId = r.required<QString>("masterId");
    // The product, group and category may each be absent and then read as empty texts, so a
    // discount need not name all three.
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

Discount Discount::fresh(const QString &masterId, const QDateTime &now)
{
    Discount discount;
    discount.masterId = masterId;
    discount.startDate = now;
    // Start and end are the same moment, so the period has no length until the end date is moved.
    discount.endDate = now;
    discount.weekdaysMask = everyWeekday;
    return discount;
}

// The group and category names and the product price are read from the server but not sent back.
OrderedJson Discount::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"masterId"_s, masterId},
                                {u"productId"_s, productId},
                                {u"groupId"_s, groupId},
                                {u"categoryId"_s, categoryId},
                                {u"requirment"_s, requirment},
                                {u"percent"_s, percent},
                                {u"isActive"_s, isActive},
                                {u"startHours"_s, discountHoursText(startHours)},
                                {u"endHours"_s, discountHoursText(endHours)},
                                {u"startDate"_s, discountDateText(startDate)},
                                {u"endDate"_s, discountDateText(endDate)},
                                {u"branches"_s, toMapbranches()},
                                {u"weekdaysMask"_s, weekdaysMask}});
}

OrderedJson Discount::toMapbranches() const
{
    return OrderedJson::arrayOf(branches, [](const DiscountBranch &link) { return link.toMap(); });
}

double Discount::discountedPrice() const
{
    if (productPrice == 0) {
        return 0;
    }
    // A percent outside the range above 0 up to 100 means no discount, so the result can neither
    // exceed the price nor fall below zero for a positive price. Exactly 100 is allowed and gives
    // 0.
    if (percent <= 0 || percent > 100) {
        return productPrice;
    }
    // A price of 20000 with 15 percent gives 20000 - 15 * 20000 / 100 = 17000.
    return productPrice - percent * productPrice / 100;
}

QCoro::Task<MyResult> Discount::request(const QString &masterId)
{
    return Utils::request(utils::myUrl(u"product/discounts"_s, apiRequest::query({{u"masterId"_s, masterId}})));
}

QCoro::Task<MyResult> Discount::requestCreate() const
{
    return Utils::request(utils::myUrl(u"product/discount"_s), HttpRequestType::post, toMap());
}

QCoro::Task<MyResult> Discount::requestUpdate() const
{
    // The address is the same as for creating; the method and the id in the body tell them apart.
    return Utils::request(utils::myUrl(u"product/discount"_s), HttpRequestType::put, toMap());
}

QCoro::Task<MyResult> Discount::requestDelete(const QString &id)
{
    return Utils::request(utils::myUrl(u"product/discount"_s, apiRequest::query({{u"id"_s, id}})),
                          HttpRequestType::delete_);
}

const QList<DiscountWeekday> &discountWeekdays()
{
    // Listed Monday to Sunday although Sunday has the lowest bit, because weekdaysText joins the
    // names in this order. The list is built once, so the returned reference stays valid while the
    // program runs.
    static const QList<DiscountWeekday> days{
        {2, u"Да"_s, u"Даваа"_s},   {4, u"Мя"_s, u"Мягмар"_s}, {8, u"Лха"_s, u"Лхагва"_s},
        {16, u"Пү"_s, u"Пүрэв"_s},  {32, u"Ба"_s, u"Баасан"_s}, {64, u"Бя"_s, u"Бямба"_s},
        {1, u"Ня"_s, u"Ням"_s}};
    return days;
}

QString weekdaysText(std::optional<int> mask)
{
    const int bits = mask.value_or(0);
    // An absent mask, an empty one and a full one all read as every day.
    if (bits == 0 || bits == everyWeekday) {
        return u"Бүх өдөр"_s;
    }
    // 62 is 2 + 4 + 8 + 16 + 32, Monday to Friday.
    if (bits == 62) {
        return u"Ажлын өдөрүүд"_s;
    }
    // 65 is 64 + 1, Saturday and Sunday.
    if (bits == 65) {
        return u"Амралтын өдөрүүд"_s;
    }
    QStringList names;
    for (const DiscountWeekday &day : discountWeekdays()) {
        // A mask of 10 is 2 + 8 and gives the short names of Monday and Wednesday. Bits that
        // belong to no weekday are ignored.
        if ((bits & day.bit) > 0) {
            names.append(day.shortName);
        }
    }
    return names.join(u", "_s);
}

QString discountHoursText(std::chrono::microseconds duration)
{
    using namespace std::chrono;
    // A negative duration is written as zero; otherwise the remainders below would be negative and
    // put minus signs inside the text.
    const qint64 total = duration.count() < 0 ? 0 : duration.count();
    const qint64 micros = total % 1000000;
    const qint64 seconds = total / 1000000;
    // Hours are neither padded nor wrapped at 24, while the other parts have a fixed width. Nine
    // and a half hours is 34200 seconds and gives "9:30:00.000000"; 25 hours gives
    // "25:00:00.000000".
    return u"%1:%2:%3.%4"_s.arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(micros, 6, 10, QLatin1Char('0'));
}
