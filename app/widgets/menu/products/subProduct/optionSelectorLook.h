#pragma once
// What the option selector's parts share: the colours of the menu's style, the card width for
// the window's size, and the texts of a group's title row.

#include "models/menuStyles.h"
#include "models/subProduct.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace optionLook {

struct Colors {
    QColor accent;            // footer bar, confirm text and arrow, scroll hint arrow
    QColor selection;         // selected cards and their badges
    QColor unselectedBorder;  // cards not chosen
    QColor softText;          // limits, labels, chevrons
    QColor page;              // behind the content
    QColor outline;           // plain text and badges not chosen
    QColor error;             // a row's remove cross
};

// The style's colours, the brand colour standing in where the style gives none.
Colors colors(const MenuStyles &style);

// The width of one card for a window of this size.
double cardWidth(const QSizeF &window);
// Room for two lines of name on every card of the group: one name does not fit on one line.
bool groupNeedsTwoLineNames(const SubProductGroup &group, double cardWidth);
// A card's text width: single-choice cards keep 16 for their padding, multiple-choice ones 8.
double cardTextWidth(const SubProductGroup &group, double cardWidth);
// The font of the cards' names.
QFont nameFont(bool bold);

// An image of `image`'s size placed in `box` as `mode` asks (cover or contain), centred.
QRectF fittedRect(const QSizeF &image, const QRectF &box, Qt::AspectRatioMode mode);

// The group's name, or "sub_product" when it has none.
QString groupTitle(const SubProductGroup &group);
// "min_select: 1" and, with a maximum, " · max_select: 3".
QString limitsText(const SubProductGroup &group);

}  // namespace optionLook
