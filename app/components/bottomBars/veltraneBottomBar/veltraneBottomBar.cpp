#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"

#include "components/bottomBars/veltraneBottomBar/veltraneBottomBarItem.h"
#include "core/metrics.h"
#include "core/theme.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>

VeltraneBottomBar::VeltraneBottomBar(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options))
{
    setAttribute(Qt::WA_TranslucentBackground);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    row_->setSizeConstraint(QLayout::SetFixedSize);
    rebuildItems();
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
    if (parent) {
        parent->installEventFilter(this);
        placeInParent();
    }
}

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

void VeltraneBottomBar::setSelectedIndex(int index)
{
    options_.selectedIndex = index;
    for (VeltraneBottomBarItem *item : std::as_const(items_)) {
        item->setSelected(item->index() == index);
    }
}

void VeltraneBottomBar::setIcons(const QList<QChar> &icons)
{
    options_.icons = icons;
    rebuildItems();
}

void VeltraneBottomBar::setItemSpacing(qreal spacing)
{
    options_.itemSpacing = spacing;
    rebuildItems();
}

void VeltraneBottomBar::rebuildItems()
{
    // An item may be the one whose tap led here: let it finish its event first.
    for (VeltraneBottomBarItem *item : std::as_const(items_)) {
        row_->removeWidget(item);
        item->hide();
        item->deleteLater();
    }
    items_.clear();
    const int count = int(options_.icons.size());
    for (int i = 0; i < count; ++i) {
        VeltraneBottomBarItem::Options item;
        item.index = i;
        item.icon = options_.icons.at(i);
        item.selected = i == options_.selectedIndex;
        item.selectedColor = options_.selectedColor;
        item.otherColor = options_.otherColor;
        item.margin = itemMargin(i, count, options_.itemSpacing);
        item.onTap = options_.onTap;
        item.onLongPress = options_.onLongPress;
        item.longPressMs = options_.longPressMs;
        auto *widget = new VeltraneBottomBarItem(std::move(item), this);
        row_->addWidget(widget);
        items_.append(widget);
    }
    row_->activate();
    updateShadow();
    placeInParent();
}

void VeltraneBottomBar::updateShadow()
{
    if (items_.isEmpty()) {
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
    return row_->sizeHint();
}

void VeltraneBottomBar::paintEvent(QPaintEvent *)
{
    if (items_.isEmpty()) {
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
