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
}

}  // namespace sandbox
