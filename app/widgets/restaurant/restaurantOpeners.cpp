/*
 * Builds a branch page without a parent, so the caller must give it an owner.
 */
#include "widgets/restaurant/restaurantOpeners.h"

#include "widgets/restaurant/branch/branchWidget.h"

QWidget *makeBranchPage(QString branchId, QString masterId, bool isNew, DataProvider &provider)
{
    return new BranchWidget(std::move(branchId), std::move(masterId), isNew, provider);
}
