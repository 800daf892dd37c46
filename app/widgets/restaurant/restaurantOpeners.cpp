#include "widgets/restaurant/restaurantOpeners.h"

#include "providers/dataProvider.h"
#include "widgets/products/productsOpeners.h"
#include "widgets/restaurant/branch/branchWidget.h"

namespace {

// A product's branches sheet creates a branch on the branch page; the catalogue, which this
// folder opens, cannot include it.
const bool branchCreateRegistered = [] {
    registerBranchCreatePage([](QString masterId) {
        return makeBranchPage(QString(), std::move(masterId), true, DataProvider::required());
    });
    return true;
}();

}  // namespace

QWidget *makeBranchPage(QString branchId, QString masterId, bool isNew, DataProvider &provider)
{
    Q_UNUSED(branchCreateRegistered);
    return new BranchWidget(std::move(branchId), std::move(masterId), isNew, provider);
}
