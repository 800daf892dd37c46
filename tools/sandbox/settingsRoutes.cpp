#include "demoWorld.h"
#include "routes.h"
#include "signIns.h"

#include "support/fakeBackOffice.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

constexpr int pendingStatus = 1;

// A range end as the sales download sends it: local "yyyy-MM-dd HH:mm:ss.zzz".
QDateTime rangeEnd(const RecordedRequest &request, const QString &key)
{
    return QDateTime::fromString(formValue(request.query, key), u"yyyy-MM-dd HH:mm:ss.zzz"_s);
}

// The product lines of the settled demo sales in the range, of one branch or (no branch: the
// member's businesses) of all.
FakeResponse reportLines(const DemoWorld &world, const RecordedRequest &request)
{
    const QString branchId = formValue(request.query, u"branchId"_s);
    const QDateTime start = rangeEnd(request, u"startDate"_s);
    const QDateTime end = rangeEnd(request, u"endDate"_s);
    if (!start.isValid() || !end.isValid()) {
        return FakeResponse::error(u"Огноо буруу байна"_s);
    }
    QJsonArray lines;
    for (const QJsonValue sale : world.sales) {
        const QDateTime date = QDateTime::fromString(sale[u"date"_s].toString(), Qt::ISODate);
        if (sale[u"orderStatus"_s].toInt() == pendingStatus || date < start || date > end
            || (!branchId.isEmpty() && sale[u"branchId"_s].toString() != branchId)) {
            continue;
        }
        for (const QJsonValue item : sale[u"items"_s].toArray()) {
            lines.append(QJsonObject{{u"categoryName"_s, item[u"groupName"_s]},
                                     {u"productName"_s, item[u"itemName"_s]},
                                     {u"date"_s, item[u"date"_s]},
                                     {u"qty"_s, item[u"qty"_s]},
                                     {u"totalPrice"_s, item[u"priceTotal"_s]}});
        }
    }
    return FakeResponse::envelope(lines);
}

}  // namespace

void installSettingsRoutes(FakeBackOffice &office, const DemoWorld &world)
{
    office.on("GET", u"report/membersale/products"_s,
              [&world](const RecordedRequest &request) { return reportLines(world, request); });
    // The back office's record of a terminal's settlement.
    office.on("GET", u"pos/raises"_s, FakeResponse::envelope());
}

}  // namespace sandbox
