/*
 * Draws one page icon and tells a tap from a long press. A left press starts a single-shot timer,
 * and whichever comes first decides: the release stops the timer and taps, or the timeout ends the
 * press so that the later release does nothing. The item never selects itself: a tap only reports
 * its index, and the selection comes back through setSelected().
 */
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBarItem.h"

#include "components/accessibility/kitAccessible.h"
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
    : QWidget(parent), m_options(std::move(options))
{
    // The size includes the margin, so m_options has to be filled before this.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_options.name);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(m_options.longPressMs);
    connect(&m_longPress, &QTimer::timeout, this, &VeltraneBottomBarItem::longPressed);
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

QColor VeltraneBottomBarItem::iconColor() const
{
    if (m_options.selected) {
        return m_options.selectedColor.isValid() ? m_options.selectedColor
                                                : Theme::colors().onSecondary;
    }
    return m_options.otherColor.isValid() ? m_options.otherColor : kitColors::unselected;
}

void VeltraneBottomBarItem::setSelected(bool selected)
{
    if (m_options.selected == selected) {
        return;
    }
    m_options.selected = selected;
    update();
    // Names the flag that changed, not its new value, so it is set to true when the item is
    // deselected as well.
    QAccessible::State changed;
    changed.selected = true;
    kitAccessible::stateChanged(this, changed);
}

// Margins of 8 on the left and 4 on the right make the item 72 × 60.
QSize VeltraneBottomBarItem::sizeHint() const
{
    const QMarginsF &m = m_options.margin;
    return {qRound(itemSize + m.left() + m.right()), qRound(itemSize + m.top() + m.bottom())};
}

QRectF VeltraneBottomBarItem::touchArea() const
{
    return QRectF(m_options.margin.left(), m_options.margin.top(), itemSize, itemSize);
}

void VeltraneBottomBarItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = touchArea();
    if (m_pressed || m_hovered) {
        QColor splash = Theme::colors().outline;
        splash.setAlphaF(m_pressed ? 0.12 : 0.05);
        painter.setPen(Qt::NoPen);
        painter.setBrush(splash);
        painter.drawRoundedRect(area, cornerRadius, cornerRadius);
    }
    // The padding of 18 on each side leaves a 24 × 24 box for the icon in the 60 × 60 area.
    const QRectF iconBox = area.adjusted(iconPadding, iconPadding, -iconPadding, -iconPadding);
    Icons::paint(painter, iconBox, m_options.icon, iconBox.height(), iconColor());
    if (m_options.selected) {
        QRectF mark(0, 0, markWidth, markHeight);
        // Without a margin the icon box ends at y = 42, so the mark's centre is at 42 + 5 + 1.5 =
        // 48.5 and it covers 47 to 50.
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
    m_pressed = true;
    // Clears what an earlier long press left behind, or this press could not become a tap.
    m_longPressDone = false;
    m_longPress.start();
    update();
}

void VeltraneBottomBarItem::mouseReleaseEvent(QMouseEvent *event)
{
    // After a long press m_pressed is already false, so its release stops here.
    if (event->button() != Qt::LeftButton || !m_pressed) {
        return;
    }
    m_pressed = false;
    m_longPress.stop();
    update();
    // The whole widget counts, margins included, although the hover and press tint covers just the
    // touch area. The tap comes last because its action may rebuild the bar.
    if (!m_longPressDone && rect().contains(event->position().toPoint())) {
        tap();
    }
}

void VeltraneBottomBarItem::tap()
{
    if (m_options.onTap) {
        m_options.onTap(m_options.index);
    }
}

// Ends the press even for an unselected item: holding it long enough runs no action and cancels
// the tap too.
void VeltraneBottomBarItem::longPressed()
{
    m_longPressDone = true;
    m_pressed = false;
    update();
    if (m_options.selected && m_options.onLongPress) {
        m_options.onLongPress();
    }
}

void VeltraneBottomBarItem::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void VeltraneBottomBarItem::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}
