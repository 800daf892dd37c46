#include "widgets/chef/allChefOrders.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/widgets/pullToRefresh.h"
#include "localize/lang.h"
#include "widgets/chef/chefOrderGrid.h"
#include "widgets/chef/chefStatus.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AllChefOrders::AllChefOrders(OrderStatus status, QString branchId, QWidget *parent)
    : QWidget(parent), m_status(status), m_branchId(std::move(branchId))
{
    setObjectName(u"allChefOrders"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pull = new PullToRefresh([this] { return refresh(); }, this);
    m_grid = new ChefOrderGrid(m_pull, [this] { detached(refresh(), this); });
    column->addWidget(m_pull, 1);
    screen::translated(this, [this] { rebuildAppBar(); });
    m_grid->setOrders({}, m_status, std::nullopt);
    // After the first frame.
    QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);
}

QString AllChefOrders::statusName() const
{
    return chefStatusName(m_status);
}

QCoro::Task<void> AllChefOrders::refresh()
{
    const QPointer<AllChefOrders> guard(this);
    const MyResult result = co_await ChefOrder::requestOrders(m_status, true, m_branchId);
    if (!guard) {
        co_return;
    }
    m_orders.clear();
    if (result.status) {
        Parsed<QList<ChefOrder>> orders = dataToChefOrders(result);
        if (orders) {
            m_orders = std::move(orders).value();
        } else {
            qWarning("AllChefOrders: unreadable orders: %s", qPrintable(orders.error().message()));
        }
    }
    m_grid->setOrders(m_orders, m_status, std::nullopt);
}

void AllChefOrders::rebuildAppBar()
{
    auto *refreshAction = new MyIconButton({.icon = Icons::refresh,
                                            .name = Lang::get(u"refresh"_s),
                                            .padding = QMargins(12, 12, 12, 12),
                                            .onTap = [this] { m_pull->refresh(); }});
    refreshAction->setObjectName(u"btn-allChefOrders-refresh"_s);
    auto *bar = new PageAppBar({.title = statusName(), .actions = {refreshAction}});
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (m_appBar) {
        column->replaceWidget(m_appBar, bar);
        delete m_appBar;
    } else {
        column->insertWidget(0, bar);
    }
    m_appBar = bar;
}
