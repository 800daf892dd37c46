#include "widgets/restaurant/branch/modals/branchPages.h"

#include "components/appBars/pageAppBar.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "core/navigator.h"
#include "models/master.h"
#include "providers/dataProvider.h"
#include "widgets/placeholder/placeholderPage.h"
#include "widgets/restaurant/branch/branchWidget.h"
#include "widgets/restaurant/branch/modals/branchesModal.h"

#include <QPointer>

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

QCoro::Task<void> openOwnerBranches(DataProvider &provider, bool newBranch)
{
    const QPointer<DataProvider> holder(&provider);
    const auto request = [] { return Master::requestMasters(); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!holder || !result.status) {
        co_return;
    }
    const Parsed<QList<Master>> masters = dataToMasters(result);
    if (!masters) {
        co_await showInfoDialog(masters.error().message());
        co_return;
    }
    QList<std::shared_ptr<Master>> held;
    for (const Master &master : *masters) {
        held << std::make_shared<Master>(master);
    }
    provider.setMasters(std::move(held));
    const QString masterId = provider.defaultMaster()->id;
    if (newBranch) {
        co_await openBranchPage(QString(), masterId, true, provider);
        co_return;
    }
    const BranchesModalOptions every;
    co_await branchesModal(masterId, every, provider);
}
