#include "widgets/chef/chefOrderGrid.h"

#include "core/css.h"
#include "widgets/chef/chefOrderWidget.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int chefGridSpacing = 8;
// Cards this far below the view are built ahead, so a slow scroll never shows a gap.
constexpr int chefGridLookAhead = 400;

}  // namespace

ChefOrderGridLayout::ChefOrderGridLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

ChefOrderGridLayout::~ChefOrderGridLayout()
{
    qDeleteAll(m_items);
}

void ChefOrderGridLayout::setWidgets(const QList<QWidget *> &widgets)
{
    // The heights of widgets that stay are kept.
    QHash<const QWidget *, int> kept;
    for (const QLayoutItem *item : std::as_const(m_items)) {
        if (const auto height = m_heights.constFind(item); height != m_heights.cend()) {
            kept.insert(item->widget(), *height);
        }
    }
    m_heights.clear();
    qDeleteAll(m_items);
    m_items.clear();
    for (QWidget *widget : widgets) {
        m_items.append(new QWidgetItem(widget));
        if (const auto height = kept.constFind(widget); height != kept.cend()) {
            m_heights.insert(m_items.last(), *height);
        }
    }
    QLayout::invalidate();
}

void ChefOrderGridLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *ChefOrderGridLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *ChefOrderGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    m_heights.remove(m_items.at(index));
    return m_items.takeAt(index);
}

void ChefOrderGridLayout::invalidate()
{
    m_heights.clear();
    QLayout::invalidate();
}

int ChefOrderGridLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QList<int> ChefOrderGridLayout::columnBottoms(const QRect *place) const
{
    const ChefOrderCss css;
    const int columns = css.crossAxisCount();
    const int width = static_cast<int>(css.width(parentWidget()));
    const QPoint origin = place ? place->topLeft() : QPoint();
    if (width != m_heightsWidth) {
        m_heights.clear();
        m_heightsWidth = width;
    }
    QList<int> bottoms(columns, chefGridSpacing);
    for (QLayoutItem *item : m_items) {
        const auto shortest = std::min_element(bottoms.begin(), bottoms.end());
        const int column = static_cast<int>(shortest - bottoms.begin());
        auto known = m_heights.find(item);
        if (known == m_heights.end()) {
            known = m_heights.insert(item, item->hasHeightForWidth() ? item->heightForWidth(width)
                                                                     : item->sizeHint().height());
        }
        const int height = *known;
        if (place) {
            item->setGeometry(QRect(origin.x() + chefGridSpacing + column * (width + chefGridSpacing),
                                    origin.y() + *shortest, width, height));
        }
        *shortest += height + chefGridSpacing;
    }
    return bottoms;
}

int ChefOrderGridLayout::filledHeight() const
{
    const QList<int> bottoms = columnBottoms(nullptr);
    return *std::min_element(bottoms.cbegin(), bottoms.cend());
}

int ChefOrderGridLayout::contentHeight() const
{
    const QList<int> bottoms = columnBottoms(nullptr);
    return *std::max_element(bottoms.cbegin(), bottoms.cend());
}

QSize ChefOrderGridLayout::sizeHint() const
{
    return minimumSize();
}

QSize ChefOrderGridLayout::minimumSize() const
{
    return {0, contentHeight()};
}

void ChefOrderGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    columnBottoms(&rect);
}

ChefOrderGrid::ChefOrderGrid(QScrollArea *area, std::function<void()> onRefresh)
    : m_area(area), m_layout(new ChefOrderGridLayout(this)), m_onRefresh(std::move(onRefresh))
{
    setObjectName(QStringLiteral("chefOrderGrid"));
    area->setWidgetResizable(true);
    area->setWidget(this);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &ChefOrderGrid::buildVisible);
}

void ChefOrderGrid::setOrders(const QList<ChefOrder> &orders, OrderStatus status,
                              const std::optional<Device> &device)
{
    if (status != m_status || device != m_device) {
        dropCards();
    }
    m_status = status;
    m_device = device;
    m_orders = orders;
    const qsizetype keep = std::min(m_shown.size(), m_orders.size());
    QHash<QString, BuiltCard> previous = std::exchange(m_cards, {});
    QList<QWidget *> shown;
    for (qsizetype index = 0; index < keep; ++index) {
        const ChefOrder &order = m_orders.at(index);
        const BuiltCard reused = previous.take(order.no);
        if (reused.card && reused.order == order) {
            m_cards.insert(order.no, reused);
            shown.append(reused.card);
        } else {
            if (reused.card) {
                reused.card->hide();
                reused.card->deleteLater();
            }
            shown.append(buildCard(order));
        }
    }
    for (const BuiltCard &gone : std::as_const(previous)) {
        if (gone.card) {
            gone.card->hide();
            gone.card->deleteLater();
        }
    }
    m_shown = shown;
    m_layout->setWidgets(m_shown);
    buildVisible();
}

QList<ChefOrderWidget *> ChefOrderGrid::cards() const
{
    QList<ChefOrderWidget *> cards;
    for (QWidget *card : m_shown) {
        cards.append(static_cast<ChefOrderWidget *>(card));
    }
    return cards;
}

ChefOrderWidget *ChefOrderGrid::cardFor(const QString &no) const
{
    return m_cards.value(no).card;
}

void ChefOrderGrid::buildVisible()
{
    const int viewBottom = m_area->verticalScrollBar()->value() + m_area->viewport()->height();
    bool added = false;
    while (m_shown.size() < m_orders.size() && m_layout->filledHeight() < viewBottom + chefGridLookAhead) {
        ChefOrderWidget *card = buildCard(m_orders.at(m_shown.size()));
        m_shown.append(card);
        m_layout->addWidget(card);
        added = true;
    }
    if (added) {
        m_layout->activate();
    }
}

ChefOrderWidget *ChefOrderGrid::buildCard(const ChefOrder &order)
{
    auto *card = new ChefOrderWidget(order, m_status, m_onRefresh, m_device, this);
    card->show();
    m_cards.insert(order.no, {order, card});
    return card;
}

void ChefOrderGrid::dropCards()
{
    for (QWidget *card : std::as_const(m_shown)) {
        card->hide();
        card->deleteLater();
    }
    m_shown.clear();
    m_cards.clear();
    m_layout->setWidgets({});
}

void ChefOrderGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Cards take their width when built: a new column width builds them again.
    const int cardWidth = static_cast<int>(ChefOrderCss().width(this));
    if (cardWidth != m_cardWidth) {
        m_cardWidth = cardWidth;
        const QList<ChefOrder> orders = m_orders;
        dropCards();
        setOrders(orders, m_status, m_device);
        return;
    }
    buildVisible();
}
