#include "demoWorld.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

// The status and type filters of the sales list: 0 means any.
bool matches(const QJsonValue &sale, int status, int type, const QString &branchId)
{
    return (status == 0 || sale[u"orderStatus"_s].toInt() == status)
        && (type == 0 || sale[u"orderType"_s].toInt() == type)
        && (branchId.isEmpty() || sale[u"branchId"_s].toString() == branchId);
}

FakeResponse salesPage(const DemoWorld &world, const RecordedRequest &request)
{
    const auto number = [&request](const QString &key, int fallback) {
        bool ok = false;
        const int value = formValue(request.query, key).toInt(&ok);
        return ok ? value : fallback;
    };
    const int page = std::max(1, number(u"page"_s, 1));
    const int count = std::max(1, number(u"count"_s, 20));
    QJsonArray matching;
    // Newest first, as the sales screens list them.
    for (qsizetype i = world.sales.size() - 1; i >= 0; --i) {
        const QJsonValue sale = world.sales.at(i);
        if (matches(sale, number(u"status"_s, 0), number(u"type"_s, 0), formValue(request.query, u"branchId"_s))) {
            matching.append(sale);
        }
    }
    QJsonArray items;
    for (qsizetype i = qsizetype(page - 1) * count; i < matching.size() && items.size() < count; ++i) {
        items.append(matching.at(i));
    }
    const int total = int(matching.size());
    return FakeResponse::envelope(QJsonObject{{u"paging"_s, pagingJson(total, count, page)}, {u"items"_s, items}});
}

// The kitchen's rows: one per sale line in the asked status, with its order repeated on it.
QJsonArray kitchenRows(const DemoWorld &world, int status)
{
    QJsonArray rows;
    for (const QJsonValue sale : world.sales) {
        for (const QJsonValue line : sale[u"items"_s].toArray()) {
            if (line[u"orderStatus"_s].toInt() != status) {
                continue;
            }
            rows.append(QJsonObject{
                {u"no"_s, QString::number(sale[u"no"_s].toInt())},
                {u"dayNo"_s, sale[u"dayNo"_s]},
                {u"arrivalTime"_s, sale[u"arrivalTime"_s]},
                {u"tableNo"_s, sale[u"tableNo"_s]},
                {u"address"_s, QJsonValue::Null},
                {u"orderType"_s, sale[u"orderType"_s]},
                {u"deviceType"_s, sale[u"saleDeviceType"_s]},
                {u"memberSaleId"_s, sale[u"id"_s]},
                {u"memberId"_s, world.staff.kiosk().member.value(u"id"_s)},
                {u"date"_s, sale[u"date"_s]},
                {u"name"_s, line[u"itemName"_s]},
                {u"qty"_s, line[u"qty"_s]},
                {u"orderStatus"_s, line[u"orderStatus"_s]},
                {u"toTake"_s, line[u"toTake"_s]},
                {u"memberSaleItemId"_s, line[u"id"_s]},
                {u"imageUrl"_s, line[u"imageUrl"_s]},
                {u"parentId"_s, line[u"parentId"_s]},
                {u"setId"_s, line[u"setId"_s]},
                {u"subSetId"_s, line[u"subSetId"_s]},
            });
        }
    }
    return rows;
}

}  // namespace

QJsonObject pagingJson(int totalItems, int pageSize, int currentPage)
{
    return {{u"totalItems"_s, totalItems},
            {u"pageSize"_s, pageSize},
            {u"currentPage"_s, currentPage},
            {u"totalPages"_s, (totalItems + pageSize - 1) / pageSize}};
}

void installSaleRoutes(FakeBackOffice &office, const DemoWorld &world)
{
    office.on("GET", u"member/sales/paging"_s,
              [&world](const RecordedRequest &request) { return salesPage(world, request); });
    office.on("GET", u"member/sale/get"_s, [&world](const RecordedRequest &request) {
        const QString id = formValue(request.query, u"id"_s);
        for (const QJsonValue sale : world.sales) {
            if (sale[u"id"_s].toString() == id) {
                return FakeResponse::envelope(sale);
            }
        }
        return FakeResponse::envelope(QJsonValue::Null);
    });
    office.on("GET", u"chef/orders"_s, [&world](const RecordedRequest &request) {
        bool ok = false;
        const int status = formValue(request.query, u"orderStatus"_s).toInt(&ok);
        return ok ? FakeResponse::envelope(kitchenRows(world, status))
                  : FakeResponse::error(u"orderStatus is missing"_s);
    });
}

}  // namespace sandbox
