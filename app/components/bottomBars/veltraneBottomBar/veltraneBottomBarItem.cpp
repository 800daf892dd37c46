#include "components/bottomBars/veltraneBottomBar/veltraneBottomBarItem.h"

#include "components/icons/icons.h"
#include "core/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal markWidth = 14;
constexpr qreal markHeight = 3;
constexpr qreal markGap = 5;  // between the icon and the mark

}  // namespace

VeltraneBottomBarItem::VeltraneBottomBarItem(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options))
{
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    longPress_.setSingleShot(true);
    longPress_.setInterval(options_.longPressMs);
    connect(&longPress_, &QTimer::timeout, this, &VeltraneBottomBarItem::longPressed);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

QColor VeltraneBottomBarItem::iconColor() const
{
    if (options_.selected) {
        return options_.selectedColor.isValid() ? options_.selectedColor
                                                : Theme::colors().onSecondary;
    }
    return options_.otherColor.isValid() ? options_.otherColor : kitColors::unselected;
}

void VeltraneBottomBarItem::setSelected(bool selected)
{
    options_.selected = selected;
    update();
}

QSize VeltraneBottomBarItem::sizeHint() const
{
    const QMarginsF &m = options_.margin;
    return {qRound(itemSize + m.left() + m.right()), qRound(itemSize + m.top() + m.bottom())};
}

QRectF VeltraneBottomBarItem::touchArea() const
{
    return QRectF(options_.margin.left(), options_.margin.top(), itemSize, itemSize);
}

void VeltraneBottomBarItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = touchArea();
    if (pressed_ || hovered_) {
        QColor splash = Theme::colors().outline;
        splash.setAlphaF(pressed_ ? 0.12 : 0.05);
        painter.setPen(Qt::NoPen);
        painter.setBrush(splash);
        painter.drawRoundedRect(area, cornerRadius, cornerRadius);
    }
    const QRectF iconBox = area.adjusted(iconPadding, iconPadding, -iconPadding, -iconPadding);
    Icons::paint(painter, iconBox, options_.icon, iconBox.height(), iconColor());
    if (options_.selected) {
        QRectF mark(0, 0, markWidth, markHeight);
        mark.moveCenter(QPointF(area.center().x(), iconBox.bottom() + markGap + markHeight / 2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kitColors::accent);
        painter.drawRoundedRect(mark, markHeight / 2, markHeight / 2);
    }
}

void VeltraneBottomBarItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    pressed_ = true;
    longPressDone_ = false;
    longPress_.start();
    update();
}

void VeltraneBottomBarItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    longPress_.stop();
    update();
    if (!longPressDone_ && rect().contains(event->position().toPoint()) && options_.onTap) {
        options_.onTap(options_.index);
    }
}

void VeltraneBottomBarItem::longPressed()
{
    longPressDone_ = true;
    pressed_ = false;
    update();
    if (options_.selected && options_.onLongPress) {
        options_.onLongPress();
    }
}

void VeltraneBottomBarItem::enterEvent(QEnterEvent *)
{
    hovered_ = true;
    update();
}

void VeltraneBottomBarItem::leaveEvent(QEvent *)
{
    hovered_ = false;
    update();
}
