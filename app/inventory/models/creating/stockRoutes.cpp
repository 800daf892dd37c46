// A stock document or a count is known by what it holds, among the branch's records of these
// days; two alike are both real (the same delivery twice, a count taken again), so the new one
// is the one that was not there just before it went.

#include "inventory/models/creating/inventoryTables.h"

#include "inventory/models/creating/createdRecords.h"
#include "inventory/models/iBalance.h"
#include "inventory/models/iInvoice.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QStringList>

using namespace Qt::StringLiterals;
using inventoryCreated::textOf;

namespace {

// A line as the service keeps it: its material variant and quantity.
QString inventoryLineKey(const QJsonValue &line)
{
    const auto number = [](const QJsonValue &value) {
        const std::optional<double> read = inventoryCreated::numberOf(value);
        return read ? QString::number(*read, 'g', 12) : QString();
    };
    return textOf(line[u"materialId"_s]) + u'|' + number(line[u"size"_s]) + u'|'
        + textOf(line[u"color"_s]).trimmed().toLower() + u'|' + number(line[u"qty"_s]);
}

QStringList inventoryLineKeys(const QJsonValue &lines)
{
    QStringList keys;
    for (const QJsonValue &line : lines.toArray()) {
        keys << inventoryLineKey(line);
    }
    keys.sort();
    return keys;
}

// Yesterday to tomorrow: the record's day, wherever midnight fell.
QDateTime inventoryFrom()
{
    return QDate::currentDate().addDays(-1).startOfDay();
}

QDateTime inventoryUntil()
{
    return QDate::currentDate().addDays(1).startOfDay();
}

CreatedLookUp inventoryDocumentCreated(const SentCreate &sent)
{
    const QString masterId = sent.queryValue(u"masterId"_s);
    const QString branchId = sent.queryValue(u"branchId"_s);
    const QJsonObject document = sent.body.toObject();
    const int type = document[u"type"_s].toInt();
    return {.scope = masterId + u'/' + branchId,
            .load = [masterId, branchId, type] {
                return IInvoice::getInvoices(masterId, branchId, type, inventoryFrom(), inventoryUntil());
            },
            .find = [document](const MyResult &now, const MyResult &before) {
                const QStringList lines = inventoryLineKeys(document[u"items"_s]);
                return inventoryCreated::newRecordLike(now, before, [&](const QJsonObject &record) {
                    return record[u"type"_s].toInt() == document[u"type"_s].toInt()
                        && inventoryCreated::sameText(record[u"note"_s], document[u"note"_s])
                        && inventoryLineKeys(record[u"items"_s]) == lines;
                });
            },
            .readsBefore = true};
}

CreatedLookUp inventoryCountCreated(const SentCreate &sent)
{
    const QString masterId = sent.queryValue(u"masterId"_s);
    const QString branchId = sent.queryValue(u"branchId"_s);
    const QJsonObject count = sent.body.toObject();
    return {.scope = masterId + u'/' + branchId,
            .load = [masterId, branchId] {
                return IInventory::getInventories(masterId, branchId, inventoryFrom(), inventoryUntil());
            },
            .find = [count](const MyResult &now, const MyResult &before) {
                const QStringList lines = inventoryLineKeys(count[u"items"_s]);
                return inventoryCreated::newRecordLike(now, before, [&](const QJsonObject &record) {
                    return inventoryCreated::sameText(record[u"note"_s], count[u"note"_s])
                        && inventoryLineKeys(record[u"items"_s]) == lines;
                });
            },
            .readsBefore = true};
}

// The issue of stock from sales (a route of the main API) makes whatever documents the back
// office finds for the business's sales, perhaps none: nothing the service lists tells those of
// a lost issue from ones typed by hand or issued earlier, so once lost it never goes again.
CreatedLookUp inventoryIssueFromSales(const SentCreate &sent)
{
    return creatingRoutes::notLookedFor(sent.queryValue(u"masterId"_s));
}

}  // namespace

CreatingTable inventoryStockRoutes()
{
    const RequestApi inventory = RequestApi::inventory;
    return {.creating = {{.api = inventory, .route = u"invoice"_s, .lookUp = inventoryDocumentCreated},
                         {.api = inventory, .route = u"Inventory"_s, .lookUp = inventoryCountCreated},
                         {.route = u"invoice/products"_s, .lookUp = inventoryIssueFromSales}},
            // A count's end closes it: ended again, it stays closed.
            .repeatable = {{.api = inventory, .verb = HttpRequestType::get, .route = u"Inventory/end"_s}}};
}
