#pragma once
// A branch's balance sheet, and the stock count taken on it: the counted quantities are typed
// into the lines (each shows balance − counted at once), the count is stored, and later
// closed. A stored count opened from the history starts at its close.

#include "components/dialogs/showYesNoDialog.h"
#include "components/screen.h"
#include "inventory/models/iBalance.h"
#include "inventory/models/iMaster.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class ChooseBranchButton;
class InventoryProvider;
class MyTextArea;
class NextButton;
class PageAppBar;
class ScreenState;
class StockLinesModel;
class StockLinesView;

class BalancePage : public QWidget {
    Q_OBJECT
public:
    enum class Mode { balance, newCount, storedCount, closedCount };

    BalancePage(IMaster master, bool countMode, std::optional<IInventory> inventory, InventoryProvider &inventory_,
                QWidget *parent = nullptr);
    ~BalancePage() override;

    Mode mode() const;
    const std::optional<IInventory> &sheet() const { return m_sheet; }

    PageAppBar *bar() const { return m_bar; }
    ChooseBranchButton *branchButton() const { return m_branchButton; }
    ScreenState *state() const { return m_state; }
    StockLinesModel *linesModel() const { return m_lines; }
    StockLinesView *linesView() const { return m_linesView; }
    MyTextArea *noteField() const { return m_note; }
    NextButton *bottomButton() const { return m_bottom; }

    // The branch's sheet (under the overlay when asked); a count's typed quantities go.
    QCoro::Task<void> getInventory(QString branchId, bool showLoading);
    QCoro::Task<void> createInventory();
    QCoro::Task<void> endInventory();

    // The question before a save that would store `uncounted` empty lines as 0.
    static YesNoDialogOptions uncountedQuestion(qsizetype uncounted);

private:
    void setSheet(IInventory sheet, const QString &branchId);
    // Forgets an unsaved sheet (a branch switch, a failed load): the save goes with it.
    void dropSheet();
    void redraw();
    QCoro::Task<void> pressBottom();

    IMaster m_master;
    bool m_countMode;
    std::optional<IInventory> m_sheet;
    QString m_sheetBranchId;   // the branch whose sheet m_sheet is
    bool m_sheetShown = false;  // the note field has stood over a sheet
    InventoryProvider &m_inventory;
    screen::RequestSlot m_requests;

    PageAppBar *m_bar = nullptr;
    ChooseBranchButton *m_branchButton = nullptr;
    ScreenState *m_state = nullptr;
    StockLinesModel *m_lines = nullptr;
    StockLinesView *m_linesView = nullptr;
    MyTextArea *m_note = nullptr;
    NextButton *m_bottom = nullptr;
};
