#pragma once
// The simple stock's home: one branch of the business at a time, its balances, and the actions
// the signed-in member's rights allow there (purchase, loss, movement, count), with the history
// and the rights screen in the page bar. Balances and rights load together for the chosen
// branch; a newer load (another branch) drops the answers of an older one, so an old branch's
// rights never show under the new one.

#include "components/screen.h"
#include "models/branch.h"
#include "models/master.h"
#include "models/simpleInventory.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class BalancesModel;
class DefaultTile;
class MyIconButton;
class MyText;
class PageAppBar;
class QStackedLayout;
class ScreenState;
class StockActionButton;

class SimpleInventoryHome : public QWidget {
    Q_OBJECT
public:
    explicit SimpleInventoryHome(std::shared_ptr<Master> master, QWidget *parent = nullptr);

    // The branch the screen shows now (none for a business without branches); choosing one
    // loads its balances and rights, as a tap in the branch sheet does.
    std::shared_ptr<Branch> branch() const { return m_branch; }
    void chooseBranch(std::shared_ptr<Branch> branch);
    const SimpleInventoryMyPermission &rights() const { return m_rights; }
    BalancesModel *balances() const { return m_balances; }
    ScreenState *state() const { return m_state; }

private:
    QWidget *buildWorkingView();
    QWidget *buildActions();
    void retranslate();
    void showRights();
    QCoro::Task<void> refresh();
    QCoro::Task<void> pickBranch();
    using CreateRequest = std::function<QCoro::Task<MyResult>(QList<SimpleInventoryCreateItem>)>;
    // The picker titled `titleKey`, then `send` of its lines under the loading overlay.
    QCoro::Task<void> create(QString titleKey, CreateRequest send);
    QCoro::Task<void> doMovement();
    // Pushes a page of the stock and reloads when it closes, when `reload` says so.
    QCoro::Task<void> open(QWidget *page, bool reload);

    std::shared_ptr<Master> m_master;
    std::shared_ptr<Branch> m_branch;
    SimpleInventoryMyPermission m_rights;
    screen::RequestSlot m_requests;
    PageAppBar *m_bar = nullptr;
    MyIconButton *m_rightsAction = nullptr;
    MyIconButton *m_historyAction = nullptr;
    ScreenState *m_state = nullptr;
    QStackedLayout *m_body = nullptr;  // the no-rights text, or the working view
    MyText *m_noPermission = nullptr;
    DefaultTile *m_branchTile = nullptr;
    MyText *m_branchName = nullptr;
    StockActionButton *m_purchase = nullptr;
    StockActionButton *m_loss = nullptr;
    StockActionButton *m_movement = nullptr;
    StockActionButton *m_count = nullptr;
    BalancesModel *m_balances = nullptr;
    QStackedLayout *m_list = nullptr;  // the balances, or the empty-list placeholder
};
