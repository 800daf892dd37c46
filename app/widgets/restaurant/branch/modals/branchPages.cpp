/*
 * Pushes a branch page on the root navigator and completes once that page is popped; without a
 * root navigator it returns at once, before a page is built.
 */
#include "widgets/restaurant/branch/modals/branchPages.h"

#include "core/navigator.h"
#include "providers/dataProvider.h"
#include "widgets/restaurant/branch/branchWidget.h"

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
