/*
 * Paints the scroll bar from the style's own answers: the option says what the mouse is over, the
 * style gives the handle's rectangle and draws the background, and the handle alone is filled here
 * in a theme colour.
 */
#include "components/widgets/thinScrollBar.h"

#include "components/painting/roundedFill.h"
#include "core/theme.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace {

// The style sheet's handle rounding.
constexpr qreal handleRadius = 2;

}  // namespace

ThinScrollBar::ThinScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

void ThinScrollBar::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    const ColorScheme &colors = Theme::colors();
    // The mouse over the groove sets State_MouseOver too; asking for the slider as well keeps the
    // hover colour to the handle.
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver)
        && option.activeSubControls.testFlag(QStyle::SC_ScrollBarSlider);
    QPainter painter(this);
    // The bar's own background, where a screen's style sheet gives it one.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!handle.isEmpty()) {
        fillRoundedRect(painter, handle, handleRadius, hovered ? colors.outline : Theme::scrollHandle(colors));
    }
}
