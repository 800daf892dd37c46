/*
 * Works out the colours, sizes and texts with which option cards are drawn, as free functions that
 * keep no state. Colours combine the menu's style with the current theme; card widths come from
 * the window, and the name measurements build on the card width.
 */
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include "core/fonts.h"
#include "core/hexColor.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QFontMetricsF>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace optionLook {

namespace {

// A text that does not parse as a colour gives the fallback, so a menu style without usable
// colours still gets the brand colour.
QColor styleColorOr(const QString &hex, const QColor &fallback)
{
    return HexColor::fromHex(hex).value_or(fallback);
}

}  // namespace

Colors colors(const MenuStyles &style)
{
    const ColorScheme &theme = Theme::colors();
    QColor border = theme.outline;
    border.setAlphaF(0.3f);
    return {
        .accent = styleColorOr(style.defaultColor, kitColors::brand),
        .selection = styleColorOr(style.groupIconColor, kitColors::brand),
        .unselectedBorder = border,
        .softText = theme.outlineVariant.isValid() ? theme.outlineVariant : theme.onSurface,
        .page = theme.screenBackground,
        .outline = theme.outline,
        .error = theme.error,
    };
}

// A landscape window 1920 wide gives 160; a portrait one gives about 154 at 1080 and about 114 at
// 400. A square window counts as portrait.
double cardWidth(const QSizeF &window)
{
    const double w = window.width();
    if (w > window.height()) {
        // Never narrower than two stepper halves of a finger's width (44 each): at 1024 px a
        // twelfth is 85.
        return std::max(w / 12, 88.0);
    }
    return w > 500 ? w / 7 : w / 3.5;
}

QFont nameFont(bool bold)
{
    return appFont(13, bold ? QFont::Bold : QFont::Normal);
}

double cardTextWidth(const SubProductGroup &group, double cardWidth)
{
    return cardWidth - (group.isMultiple ? 8 : 16);
}

bool groupNeedsTwoLineNames(const SubProductGroup &group, double cardWidth)
{
    // Measured bold: a selected card's name must fit as well as a plain one.
    const QFontMetricsF metrics(nameFont(true));
    const double room = cardTextWidth(group, cardWidth);
    // One long name decides for the whole group. A name exactly as wide as the room still counts
    // as one line, and an empty group needs no second.
    for (const SubProduct &item : group.items) {
        if (metrics.horizontalAdvance(item.subProductName) > room) {
            return true;
        }
    }
    return false;
}

QRectF fittedRect(const QSizeF &image, const QRectF &box, Qt::AspectRatioMode mode)
{
    // The mode decides the fit: KeepAspectRatio stays inside the box, KeepAspectRatioByExpanding
    // covers it and may reach past its edges.
    QRectF rect(QPointF(), image.scaled(box.size(), mode));
    rect.moveCenter(box.center());
    return rect;
}

QString groupTitle(const SubProductGroup &group)
{
    return group.typeName.isEmpty() ? Lang::get(u"sub_product"_s) : group.typeName;
}

QString limitsText(const SubProductGroup &group)
{
    // The minimum is written even when it is 0; a group without a maximum gets no second part.
    QString text = Lang::get(u"min_select"_s) + u": "_s + QString::number(group.min);
    if (group.max) {
        text += u" · "_s + Lang::get(u"max_select"_s) + u": "_s + QString::number(*group.max);
    }
    return text;
}

}  // namespace optionLook
