/*
 * Makes the menu pages and returns them as plain widgets, so callers need none of the page
 * classes' headers. No parent is passed, so the caller must push the result or delete it.
 */
#include "widgets/menuSettings/menuSettingsOpeners.h"

#include "widgets/menuSettings/lookScreens.h"
#include "widgets/menuSettings/menuSettings.h"
#include "widgets/menuSettings/menuSortSettings.h"

QWidget *makeMenuSettings(std::shared_ptr<Master> master, DataProvider &provider)
{
    return new MenuSettings(std::move(master), provider);
}

QWidget *makeMenuSortSettings(QString branchId, QString masterId, DataProvider &provider)
{
    return new MenuSortSettings(std::move(branchId), std::move(masterId), provider);
}

QWidget *makeProductSketches(std::shared_ptr<Master> master, ProductGroup group)
{
    return new ProductSketches(std::move(master), std::move(group));
}
