/*
 * Answers the sales list, the single sale, the table changes and the item returns from two arrays
 * held in the world, sales and history. The list and the lookup read both arrays, table moves and
 * joins touch only the first, and returns work on whichever holds the sale. JSON objects taken
 * from an array are copies, so each change is made on a copy and takes effect only when it is put
 * back with replace. The handlers keep references or pointers to the world, which must therefore
 * outlive them.
 */
#include "demoSales.h"
#include "demoWorld.h"
#include "routes.h"

#include "support/fakeBackOffice.h"
#include "support/fakeSaleReturns.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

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
    // An empty branchId means any branch too; salesPage then narrows the list by buyer instead.
    return (status == 0 || sale[u"orderStatus"_s].toInt() == status)
        && (type == 0 || sale[u"orderType"_s].toInt() == type)
        && (branchId.isEmpty() || sale[u"branchId"_s].toString() == branchId);
}

// The date presets of the sales list: 0 every day, 1 today, 2 yesterday, 3 and 4 this and the
// previous seven days, 5 and 6 this and the previous month, 7 and 8 this and the previous year.
bool onPresetDay(const QJsonValue &sale, int preset, const QDate &today)
{
    // The ranges include both ends: on the 15th, preset 3 runs from the 9th to the 15th and preset
    // 4 from the 2nd to the 8th. Preset 6 ends the day before the first of this month, so month
    // lengths need no care. An unknown preset filters nothing, like 0.
    const QDate day = QDateTime::fromString(sale[u"date"_s].toString(), Qt::ISODate).date();
    const auto within = [&day](const QDate &first, const QDate &last) { return day >= first && day <= last; };
    const QDate month(today.year(), today.month(), 1);
    switch (preset) {
    case 1: return day == today;
    case 2: return day == today.addDays(-1);
    case 3: return within(today.addDays(-6), today);
    case 4: return within(today.addDays(-13), today.addDays(-7));
    case 5: return within(month, today);
    case 6: return within(month.addMonths(-1), month.addDays(-1));
    case 7: return day.year() == today.year();
    case 8: return day.year() == today.year() - 1;
    default: return true;
    }
}

// A sale's number or its amount holds the words searched.
bool found(const QJsonValue &sale, const QString &search)
{
    // The words may stand anywhere in either number, so "50" finds sale 150 as well as an amount
    // of 2500. The amount is written without decimals or separators before it is compared.
    return search.isEmpty() || QString::number(sale[u"no"_s].toInt()).contains(search)
        || QString::number(sale[u"pricePay"_s].toDouble(), 'f', 0).contains(search);
}

// Filters both stores, sorts the matches and only then cuts out the page, so the paging header
// counts every match and not just the rows sent.
FakeResponse salesPage(const DemoWorld &world, const QJsonArray &history, const RecordedRequest &request)
{
    // A parameter that is absent or not a number gives the fallback, so a malformed filter acts as
    // no filter.
    const auto number = [&request](const QString &key, int fallback) {
        bool ok = false;
        const int value = formValue(request.query, key).toInt(&ok);
        return ok ? value : fallback;
    };
    // Page and count are held to at least 1: the start index below would otherwise be negative,
    // and pagingJson divides by the count.
    const int page = std::max(1, number(u"page"_s, 1));
    const int count = std::max(1, number(u"count"_s, 20));
    const QString branchId = formValue(request.query, u"branchId"_s);
    const QString search = formValue(request.query, u"search"_s).trimmed();
    // Without a branch the caller asks for their own purchases, and gets nothing else.
    QString buyer;
    if (branchId.isEmpty()) {
        // The "-" keeps buyer from being empty, because an empty buyer turns the member check in
        // take off and would list everyone's sales.
        const std::optional<Account> account = world.signIns.accountOf(request);
        // Nobody signed in has bought nothing.
        buyer = account ? account->member.value(u"id"_s).toString() : u"-"_s;
    }
    const QDate today = QDate::currentDate();
    QList<std::pair<QDateTime, QJsonValue>> matching;
    const auto take = [&](const QJsonValue &sale) {
        if (matches(sale, number(u"status"_s, 0), number(u"type"_s, 0), branchId)
            && onPresetDay(sale, number(u"date"_s, 0), today) && found(sale, search)
            && (buyer.isEmpty() || sale[u"memberId"_s].toString() == buyer)) {
            matching.append({QDateTime::fromString(sale[u"date"_s].toString(), Qt::ISODate), sale});
        }
    };
    for (const QJsonArray *store : {&world.sales, &history}) {
        for (const QJsonValue sale : *store) {
            take(sale);
        }
    }
    // Newest first, as the sales screens list them, whichever device made them.
    std::stable_sort(matching.begin(), matching.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    // Page 3 of 20 starts at index 40. A page past the end gives no items but still the true
    // total.
    QJsonArray items;
    for (qsizetype i = qsizetype(page - 1) * count; i < matching.size() && items.size() < count; ++i) {
        items.append(matching.at(i).second);
    }
    const int total = int(matching.size());
    return FakeResponse::envelope(QJsonObject{{u"paging"_s, pagingJson(total, count, page)}, {u"items"_s, items}});
}

// Gives the position, or -1 when no sale has the id. A position holds only until the array next
// loses an element.
qsizetype saleIndex(const QJsonArray &sales, const QString &id)
{
    for (qsizetype i = 0; i < sales.size(); ++i) {
        if (sales.at(i)[u"id"_s].toString() == id) {
            return i;
        }
    }
    return -1;
}

// Only table numbers of digits reach the tables.
bool isTableNo(const QString &tableNo)
{
    // The empty check is needed because all_of is true for an empty range.
    return !tableNo.isEmpty() && std::all_of(tableNo.cbegin(), tableNo.cend(), [](QChar c) { return c.isDigit(); });
}

// The later sales' lines and amounts join the first one at the table; the later sales go.
FakeResponse combine(DemoWorld &world, const RecordedRequest &request)
{
    // The table number comes from the query but the sale ids from the body; the first id names the
    // sale that survives.
    const QString tableNo = formValue(request.query, u"tableNo"_s);
    const QJsonArray ids = request.json()[u"saleIds"_s].toArray();
    if (!isTableNo(tableNo) || ids.size() < 2) {
        return FakeResponse::error(u"Ширээний дугаар буруу байна"_s);
    }
    const qsizetype first = saleIndex(world.sales, ids.at(0).toString());
    if (first < 0) {
        return FakeResponse::error(u"Захиалга олдсонгүй"_s);
    }
    // Everything is gathered in this copy first, so an unknown id further on returns an error with
    // the world still unchanged.
    QJsonObject joined = world.sales.at(first).toObject();
    QJsonArray items = joined[u"items"_s].toArray();
    for (qsizetype n = 1; n < ids.size(); ++n) {
        const qsizetype at = saleIndex(world.sales, ids.at(n).toString());
        if (at < 0) {
            return FakeResponse::error(u"Захиалга олдсонгүй"_s);
        }
        const QJsonObject other = world.sales.at(at).toObject();
        for (const QJsonValue line : other[u"items"_s].toArray()) {
            QJsonObject moved = line.toObject();
            // A moved line must name the sale it now belongs to.
            moved[u"memberSaleId"_s] = joined[u"id"_s];
            items.append(moved);
        }
        for (const QString key : {u"price"_s, u"pricePay"_s, u"pricePaid"_s}) {
            joined[key] = joined[key].toDouble() + other[key].toDouble();
        }
    }
    joined[u"items"_s] = items;
    joined[u"tableNo"_s] = tableNo;
    // The joined sale is put back before the removals, since removing a sale that stands earlier
    // in the array would shift first. For the same reason each removal looks its index up again.
    world.sales.replace(first, joined);
    for (qsizetype n = 1; n < ids.size(); ++n) {
        world.sales.removeAt(saleIndex(world.sales, ids.at(n).toString()));
    }
    return FakeResponse::envelope();
}

// What the lines of a sale come to (a return line counts negative).
double linesTotal(const QJsonObject &sale)
{
    double total = 0;
    for (const QJsonValue line : sale[u"items"_s].toArray()) {
        total += line[u"priceTotal"_s].toDouble();
    }
    return total;
}

// The item returns as the fake back office applies them, then the sale's amounts follow.
void installReturnRoutes(FakeBackOffice &office, QList<QJsonArray *> stores)
{
    // Both paths share one handler and differ only in the bulk flag passed on.
    for (const bool bulk : {false, true}) {
        const QString path = bulk ? u"member/sale/item/return/bulk"_s : u"member/sale/item/return"_s;
        office.on("POST", path, [stores, bulk](const RecordedRequest &request) {
            const QString saleId = request.json()[u"saleId"_s].toString();
            QJsonArray *store = nullptr;
            // The total has to be taken before answerItemReturn runs, as the returned amount is
            // the drop between the two totals: lines of 10000 that come to 7000 afterwards mean
            // 3000 returned.
            double before = 0;
            for (QJsonArray *sales : stores) {
                if (const qsizetype at = saleIndex(*sales, saleId); at >= 0) {
                    store = sales;
                    before = linesTotal(sales->at(at).toObject());
                    break;
                }
            }
            const FakeResponse answer = kelmtest::answerItemReturn(stores, request, bulk);
            const qsizetype at = store ? saleIndex(*store, saleId) : -1;
            if (at >= 0) {
                QJsonObject sale = store->at(at).toObject();
                const double returned = before - linesTotal(sale);
                // When the lines' total has not dropped, the sale's amounts are left alone; the
                // answer goes back unchanged either way.
                if (returned > 0) {
                    settleReturn(sale, returned, QDateTime::currentDateTime());
                    store->replace(at, sale);
                }
            }
            return answer;
        });
    }
}

}  // namespace

QJsonObject pagingJson(int totalItems, int pageSize, int currentPage)
{
    // The page count rounds up: 41 items at 20 a page give (41 + 19) / 20 = 3, and no items give
    // 0. pageSize must not be 0.
    return {{u"totalItems"_s, totalItems},
            {u"pageSize"_s, pageSize},
            {u"currentPage"_s, currentPage},
            {u"totalPages"_s, (totalItems + pageSize - 1) / pageSize}};
}

void installSaleRoutes(FakeBackOffice &office, DemoWorld &world)
{
    office.on("GET", u"member/sales/paging"_s,
              [&world](const RecordedRequest &request) { return salesPage(world, world.history, request); });
    office.on("GET", u"member/sale/get"_s, [&world](const RecordedRequest &request) {
        const QString id = formValue(request.query, u"id"_s);
        for (const QJsonArray *sales : {&world.sales, &world.history}) {
            if (const qsizetype at = saleIndex(*sales, id); at >= 0) {
                return FakeResponse::envelope(sales->at(at));
            }
        }
        // An unknown id is answered with null data, not with an error.
        return FakeResponse::envelope(QJsonValue::Null);
    });
    office.on("POST", u"member/sale/tableChange"_s, [&world](const RecordedRequest &request) {
        const QString tableNo = formValue(request.query, u"tableNo"_s);
        // Only world.sales is searched, so a sale in the history cannot change tables and gets the
        // error.
        const qsizetype at = saleIndex(world.sales, formValue(request.query, u"saleId"_s));
        if (!isTableNo(tableNo) || at < 0) {
            return FakeResponse::error(u"Ширээ шилжүүлж чадсангүй"_s);
        }
        QJsonObject sale = world.sales.at(at).toObject();
        sale[u"tableNo"_s] = tableNo;
        world.sales.replace(at, sale);
        return FakeResponse::envelope();
    });
    office.on("POST", u"member/sale/combine"_s,
              [&world](const RecordedRequest &request) { return combine(world, request); });
    installReturnRoutes(office, {&world.sales, &world.history});
}

}  // namespace sandbox
