#include "models/defaultTime.h"

#include "core/json.h"
#include "core/myResult.h"

namespace {

int weekdayFromServer(int weeks)
{
    return weeks == 1 ? 7 : weeks - 1;
}

}  // namespace

Parsed<DefaultTimeItem> DefaultTimeItem::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    DefaultTimeItem item;
    item.id = r.required<QString>("id");
    item.positionId = r.required<QString>("positionId");
    r.required<QString>("timeId");
    item.positionName = r.required<QString>("positionName");
    item.time = r.required<double>("time");
    return r.finish(std::move(item));
}

Parsed<DefaultTime> DefaultTime::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    DefaultTime day;
    day.id = r.required<QString>("id");
    day.branchId = r.required<QString>("branchId");
    day.weeks = weekdayFromServer(r.required<int>("weeks"));
    day.weekName = r.required<QString>("weekName");
    day.totalTime = r.required<double>("totalTime");
    day.items = r.defaulted<QList<DefaultTimeItem>>("items", {});
    return r.finish(std::move(day));
}

Parsed<QList<DefaultTimeItem>> DefaultTime::itemsMapToJson(const QJsonValue &value)
{
    return json::readOptionalList<DefaultTimeItem>(value);
}

Parsed<QList<DefaultTime>> dataToDefaultTimes(const MyResult &result)
{
    return result.dataToList<DefaultTime>();
}
