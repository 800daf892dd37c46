/*
 * Paints a row of text tabs. MyTabBar makes one TabBarItem per option, in order, and gives them
 * equal stretch; each item draws its title and line from its own m_selected. A click runs the
 * caller's onTap and nothing else, so the selection moves only when setSelected() is called or the
 * bar is built anew.
 */
#include "components/tabBar/myTabBar.h"

#include "core/fonts.h"
#include "core/theme.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int tabBarHeight = 40;
constexpr int tabLineWidth = 2;

}  // namespace

TabBarItem::TabBarItem(const TabBarItemOptions &options, QWidget *parent)
    : QAbstractButton(parent), m_selected(options.isSelected), m_width(options.width)
{
    setText(options.title);
    setAccessibleName(options.title);
    setCursor(Qt::PointingHandCursor);
    setFont(appFont(12, QFont::Bold));
    // An empty callback stays unconnected, since calling it on a click would throw.
    if (options.onTap) {
        connect(this, &QAbstractButton::clicked, this, options.onTap);
    }
}

void TabBarItem::setSelected(bool selected)
{
    m_selected = selected;
    // A repaint is enough: the title is bold either way, so the selection never changes the item's
    // size.
    update();
}

QColor TabBarItem::titleColor() const
{
    const ColorScheme &colors = Theme::colors();
    if (m_selected) {
        return colors.onSecondary;
    }
    // An invalid QColor marks a scheme without this colour, and `surface` stands in.
    return colors.surfaceVariant.isValid() ? colors.surfaceVariant : colors.surface;
}

std::optional<QColor> TabBarItem::lineColor() const
{
    return m_selected ? std::optional<QColor>(Theme::colors().secondary) : std::nullopt;
}

QSize TabBarItem::sizeHint() const
{
    // A given width loses its fraction, so 133.3 becomes 133; with 0 the title's own width plus 24
    // is used.
    const int width = m_width > 0 ? int(m_width) : fontMetrics().horizontalAdvance(text()) + 24;
    return {width, tabBarHeight};
}

void TabBarItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(titleColor());
    // 12 above and 10 below the title.
    painter.drawText(rect().adjusted(0, 12, 0, -10), Qt::AlignCenter, text());
    if (const std::optional<QColor> line = lineColor()) {
        painter.fillRect(QRect(0, height() - tabLineWidth, width(), tabLineWidth), *line);
    }
}

MyTabBar::MyTabBar(const QList<TabBarItemOptions> &items, QWidget *parent) : QWidget(parent)
{
    // The fixed vertical policy holds the bar to the height from sizeHint().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const TabBarItemOptions &options : items) {
        auto *item = new TabBarItem(options);
        // Spread evenly across the bar.
        row->addWidget(item, 1);
        // The layout has made the bar the item's parent, so this list only points at the items and
        // must not delete them.
        m_items.append(item);
    }
    auto *shadow = new QGraphicsDropShadowEffect(this);
    QColor shade(0x00, 0x39, 0x4D);
    shade.setAlphaF(0.08);
    shadow->setColor(shade);
    shadow->setOffset(0, 2);
    shadow->setBlurRadius(2);
    setGraphicsEffect(shadow);
}

QSize MyTabBar::sizeHint() const
{
    return {QWidget::sizeHint().width(), tabBarHeight};
}

void MyTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::colors().onBackground);
}
