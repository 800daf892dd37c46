// The reports over the sales the lists hold (the 30 days before today and today's, the devices'
// own among them): the owner's dashboard, revenue by period with each period's payments,
// product sales by period (also of one product group), and a branch's day by payment method and
// by product. Only sold sales count, so every report adds up to the same amount.

#include "business.h"
#include "demoSales.h"
#include "demoWorld.h"
#include "routes.h"
#include "signIns.h"

#include "support/fakeBackOffice.h"
#include "support/fakeCatalogue.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

constexpr int reportTrendRows = 8;

// Sold: paid, ready, completed, or returned (a return has already lowered its amounts). A sale
// still to be paid or cancelled has sold nothing yet.
bool sold(const QJsonValue &sale)
{
    const int status = sale[u"orderStatus"_s].toInt();
    return status == 3 || status == 5 || status == 6 || status == 7;
}

QDateTime reportSaleDate(const QJsonValue &sale)
{
    return QDateTime::fromString(sale[u"date"_s].toString(), Qt::ISODate);
}

// The settled sales at `branchId` (any branch when empty) from `start` to `end`.
QList<QJsonObject> settledSales(const QJsonArray &sales, const QString &branchId, const QDateTime &start,
                                const QDateTime &end)
{
    QList<QJsonObject> found;
    for (const QJsonValue sale : sales) {
        const QDateTime date = reportSaleDate(sale);
        if (sold(sale) && date >= start && date <= end
            && (branchId.isEmpty() || sale[u"branchId"_s].toString() == branchId)) {
            found.append(sale.toObject());
        }
    }
    return found;
}

// A product's sold and returned quantities at one branch.
struct ProductSum {
    QJsonObject sale{};  // one sale it was in: its business and branch names
    QString id{};
    QString name{};
    QString category{};
    double qty = 0;
    double returned = 0;  // 0 or below
    double price = 0;
};

QList<ProductSum> productSums(const QList<QJsonObject> &sales, bool byBranch)
{
    QHash<QString, int> at;
    QList<ProductSum> sums;
    for (const QJsonObject &sale : sales) {
        for (const QJsonValue item : sale[u"items"_s].toArray()) {
            const QString id = item[u"productId"_s].toString();
            const QString key = byBranch ? sale[u"branchId"_s].toString() + u'/' + id : id;
            if (!at.contains(key)) {
                at.insert(key, int(sums.size()));
                sums.append(ProductSum{sale, id, item[u"itemName"_s].toString(), item[u"groupName"_s].toString()});
            }
            ProductSum &sum = sums[at.value(key)];
            sum.qty += item[u"qty"_s].toDouble();
            sum.returned += item[u"returnedQty"_s].toDouble();
            sum.price += item[u"priceTotal"_s].toDouble();
        }
    }
    return sums;
}

QJsonObject productItem(const ProductSum &sum, double qty, const QDateTime &start)
{
    return {{u"masterName"_s, sum.sale[u"masterName"_s]},
            {u"branchName"_s, sum.sale[u"branchName"_s]},
            {u"id"_s, sum.id},
            {u"name"_s, sum.name},
            {u"date"_s, QJsonValue::Null},
            {u"year"_s, start.date().year()},
            {u"month"_s, start.date().month()},
            {u"qty"_s, qty},
            {u"price"_s, sum.price}};
}

FakeResponse reportHome(const Business &business, const QJsonArray &sales, const RecordedRequest &request)
{
    const auto when = [&request](const QString &key) {
        return QDateTime::fromString(formValue(request.query, key), u"yyyy-MM-dd HH:mm:ss.zzz"_s);
    };
    const QDateTime start = when(u"startDate"_s);
    const QDateTime end = when(u"endDate"_s);
    if (!start.isValid() || !end.isValid()) {
        return FakeResponse::error(u"Огноо буруу байна"_s);
    }
    const QString masterId = formValue(request.query, u"masterId"_s);
    if (!masterId.isEmpty() && masterId != business.id) {
        return FakeResponse::envelope(QJsonValue::Null);  // another business sold nothing here
    }
    const QList<QJsonObject> found = settledSales(sales, formValue(request.query, u"branchId"_s), start, end);
    double price = 0;
    for (const QJsonObject &sale : found) {
        price += sale[u"pricePaid"_s].toDouble();
    }
    QList<ProductSum> sums = productSums(found, true);
    std::stable_sort(sums.begin(), sums.end(), [](const ProductSum &a, const ProductSum &b) { return a.qty > b.qty; });
    QJsonArray highs;
    QJsonArray lows;
    QJsonArray returns;
    for (int i = 0; i < sums.size() && i < reportTrendRows; ++i) {
        highs.append(productItem(sums.at(i), sums.at(i).qty, start));
        const ProductSum &low = sums.at(sums.size() - 1 - i);
        lows.append(productItem(low, low.qty, start));
    }
    for (const ProductSum &sum : std::as_const(sums)) {
        if (sum.returned < 0) {
            returns.append(productItem(sum, sum.returned, start));
        }
    }
    return FakeResponse::envelope(QJsonObject{
        {u"totalPrice"_s, QJsonObject{{u"price"_s, price}, {u"customerNumber"_s, int(found.size())}}},
        {u"returns"_s, returns},
        {u"highs"_s, highs},
        {u"lows"_s, lows}});
}

// The period a report asks for ("yyyy-MM-ddTHH:mm:ss.zzz"); an empty end is no bound.
std::pair<QDateTime, QDateTime> isoPeriod(const RecordedRequest &request)
{
    const auto when = [&request](const QString &key, const QDateTime &none) {
        const QDateTime time = QDateTime::fromString(formValue(request.query, key), Qt::ISODateWithMs);
        return time.isValid() ? time : none;
    };
    return {when(u"startDate"_s, QDateTime(QDate(1970, 1, 1), QTime(0, 0))),
            when(u"endDate"_s, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)))};
}

// The settled sales a report over a period and filter adds up; another business sold nothing.
QList<QJsonObject> reportSales(const Business &business, const QJsonArray &sales, const RecordedRequest &request)
{
    const QString masterId = formValue(request.query, u"masterId"_s);
    if (!masterId.isEmpty() && masterId != business.id) {
        return {};
    }
    const auto [start, end] = isoPeriod(request);
    return settledSales(sales, formValue(request.query, u"branchId"_s), start, end);
}

enum class Grouping { day, month, year };

// A row's period fields under a grouping, and its key (newest first when sorted descending).
QJsonObject periodFields(const QDate &day, Grouping grouping)
{
    return {{u"date"_s, grouping == Grouping::day ? QJsonValue(day.startOfDay().toString(Qt::ISODate)) : QJsonValue::Null},
            {u"year"_s, day.year()},
            {u"month"_s, grouping == Grouping::year ? 0 : day.month()}};
}

QDate periodStart(const QDate &day, Grouping grouping)
{
    switch (grouping) {
    case Grouping::day: return day;
    case Grouping::month: return QDate(day.year(), day.month(), 1);
    case Grouping::year: return QDate(day.year(), 1, 1);
    }
    return day;
}

constexpr std::array groupings{Grouping::day, Grouping::month, Grouping::year};
const QStringList groupingKeys{u"days"_s, u"months"_s, u"years"_s};

// A row of one period at a sale's branch, before anything is added to it.
QJsonObject periodRow(const QDate &start, Grouping grouping, const QJsonObject &sale)
{
    QJsonObject row = periodFields(start, grouping);
    row.insert(u"masterName"_s, sale[u"masterName"_s]);
    row.insert(u"branchName"_s, sale[u"branchName"_s]);
    row.insert(u"price"_s, 0.0);
    return row;
}

// The answer's "days", "months" and "years": the rows `rowsOf(grouping)` gathers, in the order
// of its keys (newest period first).
template <typename RowsOf>
FakeResponse byPeriod(RowsOf rowsOf)
{
    QJsonObject answer;
    for (std::size_t g = 0; g < groupings.size(); ++g) {
        QJsonArray list;
        for (const auto &[key, row] : rowsOf(groupings.at(g))) {
            list.append(row);
        }
        answer.insert(groupingKeys.at(qsizetype(g)), list);
    }
    return FakeResponse::envelope(answer);
}

// The revenue of each period and branch.
FakeResponse reportRevenues(const QList<QJsonObject> &sales)
{
    return byPeriod([&sales](Grouping grouping) {
        // Newest first: the key's date runs backwards.
        std::map<std::tuple<qint64, QString>, QJsonObject> rows;
        for (const QJsonObject &sale : sales) {
            const QDate start = periodStart(reportSaleDate(sale).date(), grouping);
            QJsonObject &row = rows[{-start.toJulianDay(), sale[u"branchName"_s].toString()}];
            if (row.isEmpty()) {
                row = periodRow(start, grouping, sale);
            }
            row[u"price"_s] = row[u"price"_s].toDouble() + sale[u"pricePaid"_s].toDouble();
        }
        return rows;
    });
}

// The payments of one period (a day, else a month, else a year) by method, first paid first.
FakeResponse revenueDetail(const QList<QJsonObject> &sales, const RecordedRequest &request)
{
    const int year = formValue(request.query, u"year"_s).toInt();
    const int month = formValue(request.query, u"month"_s).toInt();
    const int day = formValue(request.query, u"day"_s).toInt();
    QList<QString> order;
    QHash<QString, QJsonObject> byName;
    for (const QJsonObject &sale : sales) {
        const QDate date = reportSaleDate(sale).date();
        if (date.year() != year || (month > 0 && date.month() != month) || (day > 0 && date.day() != day)) {
            continue;
        }
        for (const QJsonValue payment : sale[u"payments"_s].toArray()) {
            const QString name = payment[u"paymentTypeName"_s].toString();
            if (!byName.contains(name)) {
                order.append(name);
                byName.insert(name, {{u"masterName"_s, sale[u"masterName"_s]},
                                     {u"branchName"_s, sale[u"branchName"_s]},
                                     {u"date"_s, day > 0 ? QJsonValue(date.startOfDay().toString(Qt::ISODate))
                                                         : QJsonValue::Null},
                                     {u"year"_s, year},
                                     {u"month"_s, month},
                                     {u"price"_s, 0.0},
                                     {u"paymentName"_s, name}});
            }
            QJsonObject &row = byName[name];
            row[u"price"_s] = row[u"price"_s].toDouble() + payment[u"price"_s].toDouble();
        }
    }
    QJsonArray rows;
    for (const QString &name : std::as_const(order)) {
        rows.append(byName.value(name));
    }
    return FakeResponse::envelope(rows);
}

// Each product's sales per period and branch (of one product group when "categoryId" names
// one).
FakeResponse reportProducts(const QList<QJsonObject> &sales, const RecordedRequest &request)
{
    const QString groupId = formValue(request.query, u"categoryId"_s);
    return byPeriod([&sales, &groupId](Grouping grouping) {
        std::map<std::tuple<qint64, QString, QString>, QJsonObject> rows;
        for (const QJsonObject &sale : sales) {
            const QDate start = periodStart(reportSaleDate(sale).date(), grouping);
            for (const QJsonValue item : sale[u"items"_s].toArray()) {
                if (!groupId.isEmpty() && item[u"groupId"_s].toString() != groupId) {
                    continue;
                }
                const QString id = item[u"productId"_s].toString();
                QJsonObject &row = rows[{-start.toJulianDay(), sale[u"branchName"_s].toString(), id}];
                if (row.isEmpty()) {
                    row = periodRow(start, grouping, sale);
                    row.insert(u"id"_s, id);
                    row.insert(u"name"_s, item[u"itemName"_s]);
                    row.insert(u"qty"_s, 0.0);
                }
                // A return is a line of its own, of negative quantity and price.
                row[u"qty"_s] = row[u"qty"_s].toDouble() + item[u"qty"_s].toDouble();
                row[u"price"_s] = row[u"price"_s].toDouble() + item[u"priceTotal"_s].toDouble();
            }
        }
        return rows;
    });
}

// The day a day summary asks for, with the branch (the manager's own when none is named).
QList<QJsonObject> daySales(const DemoWorld &world, const QJsonArray &sales, const RecordedRequest &request)
{
    const QDate day = QDate::fromString(formValue(request.query, u"date"_s), u"yyyy-MM-dd"_s);
    QString branchId = formValue(request.query, u"branchId"_s);
    if (branchId.isEmpty()) {
        branchId = world.roleBranch()[u"id"_s].toString();
    }
    return settledSales(sales, branchId, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
}

FakeResponse dayPayments(const QList<QJsonObject> &sales)
{
    QList<int> order;
    QHash<int, QJsonObject> byType;
    for (const QJsonObject &sale : sales) {
        for (const QJsonValue payment : sale[u"payments"_s].toArray()) {
            const int type = payment[u"paymentType"_s].toInt();
            if (!byType.contains(type)) {
                order.append(type);
                byType.insert(type, {{u"paymentType"_s, type},
                                     {u"name"_s, payment[u"paymentTypeName"_s]},
                                     {u"price"_s, 0.0}});
            }
            QJsonObject &line = byType[type];
            line[u"price"_s] = line[u"price"_s].toDouble() + payment[u"price"_s].toDouble();
        }
    }
    QJsonArray lines;
    for (const int type : std::as_const(order)) {
        lines.append(byType.value(type));
    }
    return FakeResponse::envelope(lines);
}

FakeResponse dayProducts(const QList<QJsonObject> &sales)
{
    QJsonArray lines;
    for (const ProductSum &sum : productSums(sales, false)) {
        lines.append(QJsonObject{{u"productId"_s, sum.id},
                                 {u"categoryName"_s, sum.category.isEmpty() ? QJsonValue::Null : QJsonValue(sum.category)},
                                 {u"name"_s, sum.name},
                                 {u"qty"_s, sum.qty}});
    }
    return FakeResponse::envelope(lines);
}

}  // namespace

void installReportRoutes(FakeBackOffice &office, const DemoWorld &world)
{
    // Every sale the lists hold, as they are now.
    const auto allSales = [&world] {
        QJsonArray sales = world.history;
        for (const QJsonValue sale : world.sales) {
            sales.append(sale);
        }
        return sales;
    };
    office.on("GET", u"report/home"_s, [&world, allSales](const RecordedRequest &request) {
        return reportHome(world.business, allSales(), request);
    });
    office.on("GET", u"report/revenues"_s, [&world, allSales](const RecordedRequest &request) {
        return reportRevenues(reportSales(world.business, allSales(), request));
    });
    office.on("GET", u"report/revenue/detail"_s, [&world, allSales](const RecordedRequest &request) {
        return revenueDetail(reportSales(world.business, allSales(), request), request);
    });
    office.on("GET", u"report/products"_s, [&world, allSales](const RecordedRequest &request) {
        return reportProducts(reportSales(world.business, allSales(), request), request);
    });
    // The report's category tab asks for the groups of every business (no business chosen):
    // the demo's are all there is.
    office.on("GET", u"product/groups"_s, [&world](const RecordedRequest &request) {
        QString masterId = formValue(request.query, u"masterId"_s);
        if (masterId.isEmpty()) {
            masterId = world.business.id;
        }
        return FakeResponse::envelope(world.liveCatalogue.records(kelmtest::FakeCatalogue::Kind::group, masterId));
    });
    office.on("GET", u"branch/member/sale/payments"_s, [&world, allSales](const RecordedRequest &request) {
        return dayPayments(daySales(world, allSales(), request));
    });
    office.on("GET", u"branch/member/sale/products"_s, [&world, allSales](const RecordedRequest &request) {
        return dayProducts(daySales(world, allSales(), request));
    });
}

}  // namespace sandbox
