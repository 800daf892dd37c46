#pragma once
// The board of a branch's table sales: start a new table sale in the ordering screen, move one
// open sale to another table, join several open sales onto one table, or open any sale. Taps
// and long presses on open table sales make an ordered selection, which the one button at the
// bottom acts on.

#include "components/screen.h"
#include "models/branch.h"
#include "widgets/common/sales/salesPages.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class DataProvider;
class DeviceHub;
class NextButton;
class PageAppBar;

class ManagerVipSales : public QWidget {
    Q_OBJECT
public:
    // `branchId` empty: no branch named in the sales request.
    ManagerVipSales(QString branchId, DataProvider &provider, DeviceHub *devices, QWidget *parent = nullptr);

    // Table sales of today under payment, ten to a page.
    static SalesQuery firstQuery(const QString &branchId);

    PageAppBar *appBar() const { return m_appBar; }
    SalesPages *pages() const { return m_pages; }
    NextButton *action() const { return m_action; }
    // The selected sales' ids, in the order they were chosen.
    const QStringList &selection() const { return m_selected; }
    const std::optional<Branch> &branch() const { return m_branch; }

private:
    void retranslate();
    void showSelection();
    void tap(const QModelIndex &card);
    void longPress(const QModelIndex &card);
    const MemberSale *saleOf(const QString &id) const;

    QCoro::Task<void> act();
    QCoro::Task<void> newSale();
    QCoro::Task<void> moveTable(MemberSale sale);
    QCoro::Task<void> joinTables(QList<MemberSale> sales);
    QCoro::Task<void> pushMenu(QString branchId);
    QCoro::Task<void> openSale(QString id);
    QCoro::Task<void> loadBranch();

    QString m_branchId;
    DataProvider &m_provider;
    DeviceHub *m_devices;
    std::optional<Branch> m_branch;
    QStringList m_selected;
    screen::RequestSlot m_branchRequests{this};

    PageAppBar *m_appBar = nullptr;
    SalesPages *m_pages = nullptr;
    NextButton *m_action = nullptr;
};
