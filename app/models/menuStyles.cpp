/*
 * Reads a menu's look from JSON and works out how many group tiles fit in a row. The reader
 * gathers the fields and its finish call gives either the whole style or the failure. The column
 * count then depends on the group model read here and on a width.
 */
#include "models/menuStyles.h"

#include "core/json.h"
#include "core/metrics.h"
#include "core/utils.h"

Parsed<MenuStyles> MenuStyles::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    MenuStyles style;
    style.name = r.required<QString>("name");
    style.branchName = r.required<QString>("branchName");
    r.required<int>("currency");  // validated, not kept
    style.logoUrl = r.defaulted<QString>("logoUrl", QString());
    style.defaultColor = r.required<QString>("defaultColor");
    style.backgroundColor = r.required<QString>("backgroundColor");
    style.textColor = r.required<QString>("textColor");
    style.productPadding = r.required<double>("productPadding");
    style.productRadius = r.required<double>("productRadius");
    // Only the key for the current mode is required, so the app mode must be set before a menu is
    // read.
    style.groupModel = r.required<MenuGroupModel>(Utils::appMode() == AppMode::kiosk
                                                       ? "kioskGroupModel"
                                                       : "groupModel");
    style.groupPadding = r.required<double>("groupPadding");
    style.groupRadius = r.required<double>("groupRadius");
    style.groupIconColor = r.required<QString>("groupIconColor");
    style.menuFillType = r.required<MenuFillType>("menuFillType");
    style.hasSubProduct = r.defaulted<bool>("hasSubProduct", false);
    return r.finish(std::move(style));
}

int MenuStyles::groupCrossAxisCount() const
{
    return groupCrossAxisCount(utils::safeAreaWidth());
}

int MenuStyles::groupCrossAxisCount(double safeWidth) const
{
    switch (groupModel) {
    case MenuGroupModel::gridText:
        // The cast drops the fraction: a width of 450 gives 2 columns, 800 gives 4 (from 4.44) and
        // 900 gives 5.
        return safeWidth < 450 ? 2 : static_cast<int>(safeWidth * 2.5 / 450);
    case MenuGroupModel::grid:
        return safeWidth < 450 ? 4 : static_cast<int>(safeWidth * 4.5 / 450);
    // Other models get 4 columns at any width.
    default:
        return 4;
    }
}
