#pragma once
// The look of a branch menu, sent inside the menu under "style".

#include "core/enums.h"
#include "core/parsed.h"

#include <QJsonObject>
#include <QString>

struct MenuStyles {
    QString name;
    QString branchName;
    QString logoUrl;
    // Hexadecimal colour texts; screens turn them into colours when they draw.
    QString defaultColor;
    QString backgroundColor;
    QString textColor;
    double productPadding = 0;
    double productRadius = 0;
    // Read from "kioskGroupModel" in the kiosk mode, "groupModel" in every other mode.
    MenuGroupModel groupModel = MenuGroupModel::gridText;
    double groupPadding = 0;
    double groupRadius = 0;
    QString groupIconColor;
    MenuFillType menuFillType = MenuFillType::simple;
    // Off: no product of the menu opens the option selector.
    bool hasSubProduct = false;

    static Parsed<MenuStyles> fromJson(const QJsonObject &json);

    // Group tiles in one row of the group grid, for the root window's safe width.
    int groupCrossAxisCount() const;
    int groupCrossAxisCount(double safeWidth) const;

    bool operator==(const MenuStyles &) const = default;
};
