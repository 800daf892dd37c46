#pragma once
// The member's wallet history per business: a chooser of the businesses seen in the movements
// (the first one chosen at the first load), the chosen business's balance and its movements,
// newest as the back office orders them. The page only reads; a pull loads it again. A
// failed load keeps what shows (the failure shows while nothing does).

#include "components/screen.h"
#include "models/master.h"
#include "models/walletModel.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class Button;
class MyText;
class PageAppBar;
class PullToRefresh;
class ScreenState;
class WalletMovementsModel;

class Wallet : public QWidget {
    Q_OBJECT
public:
    static constexpr int nameLength = 10;

    explicit Wallet(QWidget *parent = nullptr);

    // The pull-to-refresh action: the movements again.
    QCoro::Task<void> refresh();

    // The chooser's text for a business name: its first 10 characters and "..." when longer.
    static QString chooserText(const QString &name);

    const QList<Master> &masters() const { return m_masters; }
    const std::optional<Master> &chosen() const { return m_chosen; }
    void choose(const Master &master);
    // The chosen business's movements, in the answer's order.
    QList<WalletModel> masterWallets() const;
    double balance() const;

    PullToRefresh *refreshArea() const { return m_refresh; }
    ScreenState *state() const { return m_state; }
    WalletMovementsModel *model() const { return m_model; }
    Button *chooser() const { return m_chooser; }
    MyText *balanceText() const { return m_balance; }
    const QList<QWidget *> &rowWidgets() const { return *m_rowWidgets; }

private:
    QCoro::Task<void> pickMaster();
    void showChosen();
    void showFailure(const QString &message);
    QWidget *makeRow(int row) const;

    PageAppBar *m_bar = nullptr;
    PullToRefresh *m_refresh = nullptr;
    ScreenState *m_state = nullptr;
    WalletMovementsModel *m_model;
    QWidget *m_header = nullptr;
    Button *m_chooser = nullptr;
    MyText *m_balance = nullptr;
    MyText *m_balanceLabel = nullptr;
    std::shared_ptr<const QList<QWidget *>> m_rowWidgets;
    QList<WalletModel> m_movements;
    QList<Master> m_masters;
    std::optional<Master> m_chosen;
    screen::RequestSlot m_requests{this};
};
