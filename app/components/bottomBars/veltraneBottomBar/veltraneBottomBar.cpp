/*
 * Shows a row of page icons on a rounded, shadowed pill and keeps it centred near the bottom of
 * its parent. The options are the single source for the items: changing icons or spacing stores
 * the new value and rebuilds the whole row, while a new selection only updates the existing items.
 * A rebuild ends by refreshing the shadow and the position, since the pill's width follows its
 * items.
 */
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"

#include "components/bottomBars/veltraneBottomBar/veltraneBottomBarItem.h"
#include "core/metrics.h"
#include "core/theme.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>

VeltraneBottomBar::VeltraneBottomBar(Options options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    // The layout holds the bar at exactly the row's size, so the pill grows and shrinks with its
    // items.
    m_row->setSizeConstraint(QLayout::SetFixedSize);
    rebuildItems();
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
    if (parent) {
        // A child gets no event of its own when its parent resizes, so the bar watches the
        // parent's events.
        parent->installEventFilter(this);
        placeInParent();
    }
}

// With a spacing of 8 and three items the left and right margins are 8 and 4, 4 and 4, then 4 and
// 8. A single item gets 4 on both sides, as it is not treated as an end.
QMarginsF VeltraneBottomBar::itemMargin(int index, int count, qreal spacing)
{
    if (spacing == 0) {
        return {};
    }
    const qreal half = spacing / 2;
    if (count >= 2 && index == 0) {
        return {spacing, 0, half, 0};
    }
    if (count >= 2 && index == count - 1) {
        return {half, 0, spacing, 0};
    }
    return {half, 0, half, 0};
}

// An index that matches no item leaves them all unselected. The stored index also decides the
// selection at the next rebuild.
void VeltraneBottomBar::setSelectedIndex(int index)
{
    m_options.selectedIndex = index;
    for (VeltraneBottomBarItem *item : std::as_const(m_items)) {
        item->setSelected(item->index() == index);
    }
}

void VeltraneBottomBar::setIcons(const QList<QChar> &icons, const QStringList &names)
{
    m_options.icons = icons;
    m_options.names = names;
    rebuildItems();
}

void VeltraneBottomBar::setItemSpacing(qreal spacing)
{
    m_options.itemSpacing = spacing;
    rebuildItems();
}

void VeltraneBottomBar::rebuildItems()
{
    // An item may be the one whose tap led here: let it finish its event first.
    for (VeltraneBottomBarItem *item : std::as_const(m_items)) {
        m_row->removeWidget(item);
        // Until its deferred deletion the old item is still a child of the bar, so it would show
        // among the new ones.
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
    const int count = int(m_options.icons.size());
    for (int i = 0; i < count; ++i) {
        VeltraneBottomBarItem::Options item;
        item.index = i;
        item.icon = m_options.icons.at(i);
        // value() gives an empty name where the list of names is shorter than the list of icons.
        item.name = m_options.names.value(i);
        item.selected = i == m_options.selectedIndex;
        item.selectedColor = m_options.selectedColor;
        item.otherColor = m_options.otherColor;
        item.margin = itemMargin(i, count, m_options.itemSpacing);
        item.onTap = m_options.onTap;
        item.onLongPress = m_options.onLongPress;
        item.longPressMs = m_options.longPressMs;
        auto *widget = new VeltraneBottomBarItem(std::move(item), this);
        m_row->addWidget(widget);
        m_items.append(widget);
    }
    // Applies the new fixed size now. Otherwise placeInParent() would set a geometry still bound
    // by the old one.
    m_row->activate();
    updateShadow();
    placeInParent();
}

// Setting a null effect deletes the old one, so an empty bar has no shadow and a later fill
// creates it anew.
void VeltraneBottomBar::updateShadow()
{
    if (m_items.isEmpty()) {
        setGraphicsEffect(nullptr);
        return;
    }
    if (!graphicsEffect()) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        QColor colour = kitColors::brand;
        colour.setAlphaF(0.18);
        shadow->setColor(colour);
        shadow->setBlurRadius(28);
        shadow->setOffset(0, 6);
        setGraphicsEffect(shadow);
    }
}

QSize VeltraneBottomBar::sizeHint() const
{
    return m_row->sizeHint();
}

void VeltraneBottomBar::paintEvent(QPaintEvent *)
{
    if (m_items.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::colors().onBackground);
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}

bool VeltraneBottomBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        placeInParent();
    }
    return QWidget::eventFilter(watched, event);
}

// In a 400 × 800 parent without a safe area, five items without spacing make a 300 × 60 bar at x =
// 50 and y = 800 - 60 - 16 = 724. raise() keeps it above the page's other widgets.
void VeltraneBottomBar::placeInParent()
{
    QWidget *host = parentWidget();
    if (!host) {
        return;
    }
    const QSize size = sizeHint();
    const int bottom = qRound(utils::getSafeBottomHeight(host)) + bottomGap;
    setGeometry((host->width() - size.width()) / 2, host->height() - size.height() - bottom,
                size.width(), size.height());
    raise();
}
