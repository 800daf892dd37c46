#include "widgets/restaurant/branch/modals/branchPages.h"

#include "components/appBars/pageAppBar.h"
#include "core/navigator.h"
#include "providers/dataProvider.h"
#include "widgets/placeholder/placeholderPage.h"
#include "widgets/restaurant/branch/branchWidget.h"

#include <QVBoxLayout>

QCoro::Task<void> openBranchPage(QString branchId, QString masterId, bool isNew, DataProvider &provider)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    auto *page = new BranchWidget(std::move(branchId), std::move(masterId), isNew, provider);
    const RouteTransition transition = isNew ? RouteTransition::GrowHorizontal : RouteTransition::Fade;
    co_await navigator->push(page, transition);
}

QCoro::Task<void> openPlaceholderPage(QString name)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PageAppBar({.title = name}));
    column->addWidget(new PlaceholderPage(name), 1);
    co_await navigator->push(page);
}
