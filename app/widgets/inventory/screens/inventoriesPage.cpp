/*
 * Gives StockListPage what is particular to stock counts: the request, the rows made from its
 * answer, and the BalancePage opened for an existing or a new count. Rows keep the order of
 * m_counts, so openRow can use the row number as an index.
 */
#include "widgets/inventory/screens/inventoriesPage.h"

#include "components/lists/iconRowsModel.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "widgets/inventory/screens/balancePage.h"

using namespace Qt::StringLiterals;

InventoriesPage::InventoriesPage(IMaster master, InventoryProvider &inventory, QWidget *parent)
    : StockListPage(std::move(master), inventory, u"Тооллого түүх"_s, u"Тооллого хийх"_s, u"Inventory"_s, parent)
{
    start();
    detached(fetch(false), this);
}

QCoro::Task<MyResult> InventoriesPage::request(QString masterId, std::optional<QString> branchId, QDateTime start,
                                               QDateTime end) const
{
    return IInventory::getInventories(masterId, branchId, start, end);
}

bool InventoriesPage::show(const MyResult &result)
{
    Parsed<QList<IInventory>> counts = IInventory::fromJsonList(result.data);
    // An unreadable answer returns before m_counts or the rows change, so the two stay in step.
    if (!counts) {
        return false;
    }
    m_counts = std::move(counts).value();
    QList<IconRow> rows;
    for (qsizetype i = 0; i < m_counts.size(); ++i) {
        const IInventory &count = m_counts.at(i);
        // A count without an oid takes its position as row id, so the third one gets "2".
        rows << IconRow{.id = count.oid.value_or(QString::number(i)),
                        .title = count.code.value_or(QString()),
                        .subTitle = stockTileSubtitle(count.note, count.createdDate)};
    }
    list()->rowsModel()->assign(rows);
    return true;
}

QCoro::Task<void> InventoriesPage::openRow(int row)
{
    if (row < 0 || row >= m_counts.size()) {
        co_return;
    }
    // Copied before the wait, since a later show may replace m_counts.
    const IInventory count = m_counts.at(row);
    if (Navigator *navigator = Navigator::root()) {
        co_await navigator->push(new BalancePage(m_master, false, count, m_inventory));
    }
}

QCoro::Task<void> InventoriesPage::openNew()
{
    if (Navigator *navigator = Navigator::root()) {
        co_await navigator->push(new BalancePage(m_master, true, std::nullopt, m_inventory));
    }
}
