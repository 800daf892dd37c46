/*
 * Fills a modal's background from inside its own paint event, in a colour picked by a pointer to a
 * member of the scheme. The colour is read from the current theme at each paint, so a repaint is
 * enough to pick up a changed theme.
 */
#include "components/modals/sheetSurface.h"

#include "core/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

constexpr qreal sheetCornerRadius = 16;

}  // namespace

void paintSheetSurface(QWidget *sheet, QColor ColorScheme::*role)
{
    QPainter painter(sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    // Only the top corners are round: the sheet runs on below the window's edge.
    surface.addRoundedRect(QRectF(sheet->rect()).adjusted(0, 0, 0, sheetCornerRadius), sheetCornerRadius,
                           sheetCornerRadius);
    // The path reaches one radius below the widget, so its lower arcs are clipped away and the
    // visible bottom corners stay square.
    painter.fillPath(surface, Theme::colors().*role);
}

void paintDialogSurface(QWidget *card, qreal radius, QColor ColorScheme::*role)
{
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::colors().*role);
    painter.drawRoundedRect(QRectF(card->rect()), radius, radius);
}
