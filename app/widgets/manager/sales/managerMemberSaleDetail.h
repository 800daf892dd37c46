#pragma once
// One sale as the back office keeps it: its facts, the delivery point on a map, the payments,
// the fiscal receipts and its lines as a grid of tiles. Staff pay an open table sale, print its
// receipt, add products to it and move it to another table from here; a customer reads their
// own purchase without those actions. The sale, the choice of lines and what is sent are the
// session's (`SaleDetailSession`); the cards are `SaleDetailCards`.

#include "components/screen.h"
#include "models/memberSale.h"
#include "widgets/manager/sales/saleDetailSession.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

class DataProvider;
class DeviceHub;
class DialogButton;
class FilterChip;
class MapPreview;
class MyText;
class SaleDetailCards;
class MyIconButton;
class PageAppBar;
class QVBoxLayout;
class ReportTab;
class SaleLinesModel;
class SalesCardList;

class ManagerMemberSaleDetail : public QWidget {
    Q_OBJECT
public:
    // `branchId`: what returns carry in preference to the sale's own ("" for none).
    // `devices`: none on a device without roles (no receipt printer then).
    ManagerMemberSaleDetail(QString id, bool isManager, QString branchId, DataProvider &provider,
                            DeviceHub *devices, QWidget *parent = nullptr);

    const MemberSale &sale() const { return m_session->sale(); }
    SaleDetailSession *session() const { return m_session; }
    PageAppBar *appBar() const { return m_appBar; }
    ReportTab *tab() const { return m_tab; }
    MyIconButton *payAction() const { return m_pay; }
    MyIconButton *printAction() const { return m_print; }
    // The delivery map while it shows, else null.
    MapPreview *mapPreview() const;
    SaleLinesModel *lines() const { return m_lines; }
    SalesCardList *lineGrid() const { return m_grid; }
    // The order card's rows and the payment rows as they show.
    QWidget *factsCard() const;
    QWidget *paymentsCard() const;
    SaleDetailCards *cards() const { return m_cards; }

    // Manager context: the manager mode, or opened as a manager.
    bool isManagerContext() const;
    // A customer's own purchase.
    bool isUser() const;

    // Reloads the sale (the pull's action).
    void refresh();

    // Item returns (manager context only): which lines go back, the line filter, and the lines
    // chosen for a return of several at once.
    bool canReturn(const MemberSaleItem &line) const;
    saleReturns::Filter filter() const { return m_session->filter(); }
    void setFilter(saleReturns::Filter filter);
    bool isSelectionMode() const { return m_session->isSelectionMode(); }
    QStringList selectedIds() const { return m_session->selectedIds(); }
    void toggleSelection(const QString &id);
    void selectAllReturnable();
    void endSelection();
    // The screen's branch, else the sale's, else none.
    std::optional<QString> effectiveBranchId() const;
    FilterChip *filterChip(saleReturns::Filter filter) const;
    MyIconButton *selectAllAction() const { return m_selectAll; }
    MyIconButton *takeAgainAction() const { return m_takeAgain; }
    QWidget *selectionBar() const { return m_selectionBar; }
    DialogButton *bulkReturnButton() const { return m_bulkReturn; }
    DialogButton *cancelSelectionButton() const { return m_cancelSelection; }

private:
    void showSale();
    void showActions();

    QCoro::Task<void> pay();
    QCoro::Task<void> print();
    QCoro::Task<void> addProducts();
    QCoro::Task<void> changeTable();
    QCoro::Task<void> openPayment(MemberSalePayment payment);
    void showLines();
    void lineTapped(const QModelIndex &tile);
    void linePressedLong(const QModelIndex &tile);
    const MemberSaleItem *lineOf(const QModelIndex &tile) const;
    QCoro::Task<void> returnLine(MemberSaleItem line);
    QCoro::Task<void> showBulkReturnDialog();
    // A return whose answer never came may have paid back already: before another is offered
    // the sale is asked afresh, and true means a return shows there now (the detail reloads).
    QCoro::Task<bool> returnAlreadyMade();
    QCoro::Task<void> showEbarimt();
    QCoro::Task<void> ebarimtRequest();
    QCoro::Task<void> sendEbarimt();

    SaleDetailSession *m_session = nullptr;

    PageAppBar *m_appBar = nullptr;
    MyIconButton *m_pay = nullptr;
    MyIconButton *m_print = nullptr;
    ReportTab *m_tab = nullptr;
    SaleDetailCards *m_cards = nullptr;
    MyText *m_productsCaption = nullptr;
    SaleLinesModel *m_lines = nullptr;
    SalesCardList *m_grid = nullptr;

    QWidget *m_chips = nullptr;
    QList<FilterChip *> m_filterChips;
    MyIconButton *m_selectAll = nullptr;
    MyIconButton *m_takeAgain = nullptr;
    QWidget *m_selectionBar = nullptr;
    DialogButton *m_cancelSelection = nullptr;
    DialogButton *m_bulkReturn = nullptr;
};
