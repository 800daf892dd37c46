#pragma once
// The stock lists of the current branch over a date range: the documents of one kind
// (InvoicesPage) and the counts (InventoriesPage, beside it). Both open on a range from the
// opening moment to the same moment, follow the branch chooser and the range header, and open
// a new entry from their bottom button.

#include "core/enums.h"
#include "core/myResult.h"
#include "components/screen.h"
#include "inventory/models/iBranch.h"
#include "inventory/models/iInvoice.h"
#include "inventory/models/iMaster.h"
#include "inventory/models/iMaterial.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <optional>

class ChooseBranchButton;
class EmptyState;
class IDateRangeSliver;
class IconRowsView;
class InventoryProvider;
class NextButton;
class PageAppBar;
class ScreenState;

// A record's tile subtitle: its note, or, with no note at all, its date as
// "2024-03-05 14:07:00.000" (a time kept in UTC ends in "Z").
QString stockTileSubtitle(const std::optional<QString> &note, const std::optional<QDateTime> &date);

class StockListPage : public QWidget {
    Q_OBJECT
public:
    PageAppBar *bar() const { return m_bar; }
    ScreenState *state() const { return m_state; }
    IDateRangeSliver *rangeHeader() const { return m_range; }
    IconRowsView *list() const { return m_list; }
    NextButton *newButton() const { return m_new; }
    // Shown in place of the list while it has no rows.
    EmptyState *emptyState() const { return m_empty; }
    const QDateTime &start() const { return m_start; }
    const QDateTime &end() const { return m_end; }

    // Loads the list for the module's current branch (under the overlay when asked).
    QCoro::Task<void> fetch(bool showLoading);
    // The range dialog; a chosen range reloads under the overlay.
    QCoro::Task<void> chooseRange();

protected:
    // `createRoute`: what its new entries are created by; one that may have landed reloads the
    // list at once.
    StockListPage(IMaster master, InventoryProvider &inventory, const QString &title, const QString &newTitle,
                  const QString &createRoute, QWidget *parent);
    // Starts the first load; called by the subclass once it is built.
    void start();

    virtual QCoro::Task<MyResult> request(QString masterId, std::optional<QString> branchId, QDateTime start,
                                          QDateTime end) const = 0;
    // The tiles of an answer; false when it does not read.
    virtual bool show(const MyResult &result) = 0;
    virtual QCoro::Task<void> openRow(int row) = 0;
    virtual QCoro::Task<void> openNew() = 0;
    void redraw();

    IMaster m_master;
    InventoryProvider &m_inventory;

private:
    std::optional<IBranch> m_startBranch;
    QDateTime m_start;
    QDateTime m_end;
    screen::RequestSlot m_requests;
    PageAppBar *m_bar;
    ChooseBranchButton *m_branchButton;
    ScreenState *m_state;
    IDateRangeSliver *m_range;
    IconRowsView *m_list;
    NextButton *m_new;
    EmptyState *m_empty;
};

class InvoicesPage : public StockListPage {
    Q_OBJECT
public:
    InvoicesPage(IMaster master, InvoiceType type, InventoryProvider &inventory, QWidget *parent = nullptr);

    const QList<IInvoice> &invoices() const { return m_invoices; }
    const QList<IMaterial> &materials() const { return m_materials; }

protected:
    QCoro::Task<MyResult> request(QString masterId, std::optional<QString> branchId, QDateTime start,
                                  QDateTime end) const override;
    bool show(const MyResult &result) override;
    QCoro::Task<void> openRow(int row) override;
    QCoro::Task<void> openNew() override;

private:
    QCoro::Task<void> init();

    InvoiceType m_type;
    QList<IInvoice> m_invoices;
    QList<IMaterial> m_materials;
    // The materials load beside the documents: a newer load of the documents drops neither.
    screen::RequestSlot m_materialRequests{this};
};
