/*
 * Builds sale JSON from the shared sample and serves it through the fake back office. The route
 * handlers capture this world and read `sales` anew on each request, so a test may fill or replace
 * the list after construction and the next request sees it. The item return routes are given the
 * same array by pointer. The query helpers read back the requests the office has recorded.
 */
#include "salesWorld.h"

#include "saleSamples.h"

#include "support/fakeSaleReturns.h"

#include <QUrlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace salesTest {

QJsonObject saleJson(const QString &id, const QJsonObject &changes)
{
    QJsonObject sale = saleSamples::sale();
    sale.insert(u"id"_s, id);
    sale.insert(u"branchId"_s, u"b-1"_s);
    sale.insert(u"orderStatus"_s, 5);
    // No picture to fetch: nothing leaves this machine.
    QJsonObject line = saleSamples::line();
    line.insert(u"imageUrl"_s, QJsonValue::Null);
    sale.insert(u"items"_s, QJsonArray{line});
    // The changes go in last, so they win over the id, branch, status and items set above.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        sale.insert(it.key(), it.value());
    }
    return sale;
}

QJsonObject pageJson(const QJsonArray &items, int page, int pageSize, int totalItems)
{
    return {{u"paging"_s,
             QJsonObject{{u"totalItems"_s, totalItems},
                         {u"pageSize"_s, pageSize},
                         {u"currentPage"_s, page},
                         {u"totalPages"_s, std::max(1, (totalItems + pageSize - 1) / pageSize)}}},
            {u"items"_s, items}};
}

SalesWorld::SalesWorld(AppMode mode, QSize size) : ManagerWorld(mode, size)
{
    office.on("GET", u"member/sales/paging"_s, [this](const RecordedRequest &request) {
        // A missing or unreadable number reads as 0 and is raised to 1, which keeps the start
        // index and the page count valid.
        const int page = std::max(1, request.queryValue(u"page"_s).toInt());
        const int count = std::max(1, request.queryValue(u"count"_s).toInt());
        const int status = request.queryValue(u"status"_s).toInt();
        const int type = request.queryValue(u"type"_s).toInt();
        const QString search = request.queryValue(u"search"_s);
        QJsonArray matching;
        for (const QJsonValue sale : std::as_const(sales)) {
            // 0 or an empty search filters nothing. The search must equal the whole number: "1"
            // does not find sale 12.
            if ((status == 0 || sale[u"orderStatus"_s].toInt() == status)
                && (type == 0 || sale[u"orderType"_s].toInt() == type)
                && (search.isEmpty() || QString::number(sale[u"no"_s].toInt()) == search)) {
                matching.append(sale);
            }
        }
        QJsonArray items;
        // Page 2 by 20 starts at index 20; a page past the end comes back empty, with the full
        // total.
        for (qsizetype i = qsizetype(page - 1) * count; i < matching.size() && items.size() < count; ++i) {
            items.append(matching.at(i));
        }
        return FakeResponse::envelope(pageJson(items, page, count, int(matching.size())));
    });
    office.on("GET", u"member/sale/get"_s, [this](const RecordedRequest &request) {
        for (const QJsonValue sale : std::as_const(sales)) {
            if (sale[u"id"_s].toString() == request.queryValue(u"id"_s)) {
                return FakeResponse::envelope(sale);
            }
        }
        return FakeResponse::envelope(QJsonValue::Null);
    });
    kelmtest::installItemReturnRoutes(office, {&sales});
}

void SalesWorld::addSales(int count, const QJsonObject &changes)
{
    // Numbering goes on from the list: after three sales the next is "s4".
    const int first = int(sales.size()) + 1;
    for (int no = first; no < first + count; ++no) {
        QJsonObject sale = saleJson(u"s"_s + QString::number(no), changes);
        // Set after `changes`, so these two cannot be overridden.
        sale.insert(u"no"_s, no);
        sale.insert(u"dayNo"_s, no);
        sales.append(sale);
    }
}

QByteArray SalesWorld::lastQuery() const
{
    const QList<RecordedRequest> pages = office.requests("GET", u"member/sales/paging"_s);
    return pages.isEmpty() ? QByteArray() : pages.last().query;
}

int SalesWorld::pageRequests() const
{
    return int(office.requests("GET", u"member/sales/paging"_s).size());
}

}  // namespace salesTest
