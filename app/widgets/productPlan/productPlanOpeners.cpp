/*
 * Creates the plan page without a parent, so the caller takes ownership.
 */
#include "widgets/productPlan/productPlanOpeners.h"

#include "widgets/productPlan/productPlan.h"

QWidget *makeProductPlan(QString branchId)
{
    return new ProductPlan(std::move(branchId));
}
