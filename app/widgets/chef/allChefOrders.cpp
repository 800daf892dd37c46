/*
 * Shows one branch's orders of one status, fetched on request. The pull area, the refresh action
 * and the retry go through PullToRefresh, whose callback is refresh(); a card that changed an
 * order calls refresh() directly. Each fetch runs through m_requests, and its outcome goes to the
 * model, which feeds the grid, and to m_state, which shows the orders or an error.
 */
#include "widgets/chef/allChefOrders.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/screenState.h"
#include "components/widgets/pullToRefresh.h"
#include "localize/lang.h"
#include "widgets/chef/chefOrderGrid.h"
#include "widgets/chef/chefOrdersModel.h"
#include "widgets/chef/chefStatus.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AllChefOrders::AllChefOrders(OrderStatus status, QString branchId, DeviceHub &deviceHub, QWidget *parent)
    : QWidget(parent), m_status(status), m_branchId(std::move(branchId))
{
    setObjectName(u"allChefOrders"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The handler reads m_pull when tapped, so the button can be made before the pull area exists.
    m_refreshAction = new MyIconButton({.icon = Icons::refresh,
                                        .padding = QMargins(12, 12, 12, 12),
                                        .onTap = [this] { m_pull->refresh(); }});
    m_refreshAction->setObjectName(u"btn-allChefOrders-refresh"_s);
    m_appBar = new PageAppBar({.actions = {m_refreshAction}});
    column->addWidget(m_appBar);
    m_pull = new PullToRefresh([this] { return refresh(); }, this);
    m_orders = new ChefOrdersModel(this);
    m_grid = new ChefOrderGrid(m_pull, m_orders, deviceHub, [this] { detached(refresh(), this); });
    m_grid->setTab(m_status, std::nullopt);
    // Inside the pull area: pulling retries from the error and the empty placeholder too.
    m_state = new ScreenState(m_grid, [this] { m_pull->refresh(); });
    m_pull->setWidget(m_state);
    column->addWidget(m_pull, 1);
    // Comes after the app bar and the refresh action are made, since retranslate uses both.
    screen::translated(this, [this] { retranslate(); });
    // After the first frame.
    QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);
}

QString AllChefOrders::statusName() const
{
    return chefStatusName(m_status);
}

const QList<ChefOrder> &AllChefOrders::orders() const
{
    return m_orders->records();
}

QCoro::Task<void> AllChefOrders::refresh()
{
    // The request holds its own copies of the status and branch, so it does not read the page
    // while it runs.
    const auto request = [status = m_status, branchId = m_branchId] {
        return ChefOrder::requestOrders(status, true, branchId);
    };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    // Without a result the page keeps what it shows, neither emptied nor marked as failed.
    if (!result) {
        co_return;
    }
    // A reply with a false status becomes a parse error carrying its message, so a refused request
    // and unreadable data share the branch below.
    Parsed<QList<ChefOrder>> orders =
        result->status ? dataToChefOrders(*result) : Parsed<QList<ChefOrder>>(ParseError{QString(), result->messageWS()});
    if (!orders) {
        m_orders->reset({});
        m_state->showError(orders.error().message());
        co_return;
    }
    m_orders->assign(std::move(orders).value());
    // Counted after the assignment, so the state follows the new orders: none gives false.
    m_state->showLoaded(m_orders->rowCount() > 0);
}

void AllChefOrders::retranslate()
{
    m_appBar->setTitle(statusName());
    m_refreshAction->setAccessibleName(Lang::get(u"refresh"_s));
}
