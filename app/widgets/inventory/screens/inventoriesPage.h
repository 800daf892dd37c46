#pragma once
// The stored counts of the current branch over a date range, the way into a new count and
// into each stored one.

#include "inventory/models/iBalance.h"
#include "widgets/inventory/screens/invoicesPage.h"

class InventoriesPage : public StockListPage {
    Q_OBJECT
public:
    InventoriesPage(IMaster master, InventoryProvider &inventory, QWidget *parent = nullptr);

    const QList<IInventory> &counts() const { return m_counts; }

protected:
    QCoro::Task<MyResult> request(QString masterId, std::optional<QString> branchId, QDateTime start,
                                  QDateTime end) const override;
    bool show(const MyResult &result) override;
    QCoro::Task<void> openRow(int row) override;
    QCoro::Task<void> openNew() override;

private:
    QList<IInventory> m_counts;
};
