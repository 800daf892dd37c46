#pragma once
// The QR codes customers scan to reach a branch's web menu: the business's branches load, the
// first is chosen (another one through the branch sheet), and for it the owner opens the code
// of a table, of delivery or the general one, or sets a range of tables: a grid of their codes
// and one document with a page per table. The range goes with another branch.

#include "components/screen.h"
#include "models/branch.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class Button;
class CardListView;
class DefaultTile;
class MyText;
class DataProvider;
class PageAppBar;
class ScreenState;
class TableNumbersModel;

class TableQrWidget : public QWidget {
    Q_OBJECT
public:
    TableQrWidget(QString masterId, DataProvider &provider, QWidget *parent = nullptr);

    const QList<Branch> &branches() const { return m_branches; }
    std::optional<Branch> chosenBranch() const { return m_chosen; }
    QList<int> tableNumbers() const { return m_tables; }
    bool isBulkBusy() const { return m_bulkBusy; }
    ScreenState *state() const { return m_state; }

    QCoro::Task<void> load();
    QCoro::Task<void> pickBranch();
    QCoro::Task<void> askRange();
    // The tables start to end (a range the range sheet takes), or none.
    void setRange(int start, int end);
    QCoro::Task<void> showQr(int number);
    QCoro::Task<void> showGeneralQr();
    QCoro::Task<void> showDeliveryQr();
    // One document with a page per table of the range, saved as "<branch>_tables.pdf".
    QCoro::Task<void> bulkDownload();

private:
    QWidget *buildContent();
    QWidget *buildActions();
    void showBranch();
    void showTables();
    void retranslate();

    QString m_masterId;
    DataProvider &m_provider;
    screen::RequestSlot m_requests;
    QList<Branch> m_branches;
    std::optional<Branch> m_chosen;
    QList<int> m_tables;
    bool m_bulkBusy = false;
    PageAppBar *m_bar = nullptr;
    ScreenState *m_state = nullptr;
    MyText *m_noBranches = nullptr;
    QWidget *m_scroll = nullptr;  // the branch's codes, hidden without a branch
    QWidget *m_branchContent = nullptr;
    DefaultTile *m_branchTile = nullptr;
    QList<std::pair<QString, Button *>> m_actions;
    TableNumbersModel *m_tableModel = nullptr;
    CardListView *m_grid = nullptr;
    Button *m_bulk = nullptr;
};
