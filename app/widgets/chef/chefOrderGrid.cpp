/*
 * Keeps one rule: m_cards[i] shows model row i, for an unbroken run of rows from 0. Model signals
 * edit that run in place, placeCards() hands the result to the layout, and buildVisible()
 * lengthens the run at its end when scrolling, resizing or a removal uncovers space. Status,
 * device and width go into a card as it is built, so a change of one of them drops the cards and
 * starts again.
 */
#include "widgets/chef/chefOrderGrid.h"

#include "components/layouts/masonryLayout.h"
#include "core/css.h"
#include "providers/deviceHub.h"
#include "widgets/chef/chefOrderWidget.h"
#include "widgets/chef/chefOrdersModel.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// Cards this far below the view are built ahead, so a slow scroll never shows a gap.
constexpr int chefGridLookAhead = 400;

}  // namespace

ChefOrderGrid::ChefOrderGrid(QScrollArea *area, ChefOrdersModel *model, DeviceHub &deviceHub,
                             std::function<void()> onRefresh)
    : m_area(area), m_model(model), m_deviceHub(deviceHub), m_layout(new MasonryLayout(this, [this](int) {
          const ChefOrderCss css;
          return MasonryColumns{css.crossAxisCount(), static_cast<int>(css.width(this))};
      })),
      m_onRefresh(std::move(onRefresh))
{
    setObjectName(QStringLiteral("chefOrderGrid"));
    // The cards hang from the top: a grid grown by a card at its foot repaints only that foot,
    // not every card in view.
    setAttribute(Qt::WA_StaticContents);
    area->setWidgetResizable(true);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &ChefOrderGrid::buildVisible);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { onRowsInserted(first, last); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { onRowsRemoved(first, last); });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                onRowsChanged(topLeft.row(), bottomRight.row(), roles);
            });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        dropCards();
        buildVisible();
    });
}

void ChefOrderGrid::setTab(OrderStatus status, const std::optional<Device> &device)
{
    if (status == m_status && device == m_device) {
        return;
    }
    m_status = status;
    m_device = device;
    // The new status and device must be stored before this point, since buildCard() reads both.
    dropCards();
    buildVisible();
}

const QList<ChefOrder> &ChefOrderGrid::orders() const
{
    return m_model->records();
}

// Null for an unknown order and also for one whose card is not built yet, so callers must check.
ChefOrderWidget *ChefOrderGrid::cardFor(const QString &no) const
{
    const int row = m_model->rowOf(no);
    return row >= 0 && row < m_cards.size() ? m_cards.at(row) : nullptr;
}

void ChefOrderGrid::onRowsInserted(int first, int last)
{
    // Rows after the built cards wait until the view reaches them.
    if (first < m_cards.size()) {
        // Ascending order keeps card and row numbers equal: with 5 cards and rows 2 to 3 inserted,
        // the old card 2 ends at 4.
        for (int row = first; row <= last; ++row) {
            m_cards.insert(row, buildCard(row));
        }
        placeCards();
    }
    buildVisible();
}

void ChefOrderGrid::onRowsRemoved(int first, int last)
{
    if (first < m_cards.size()) {
        // The removed rows may run past the built cards: with 5 cards and rows 3 to 7 removed, end
        // is 5 and two cards go.
        const int end = std::min(last + 1, static_cast<int>(m_cards.size()));
        for (int row = first; row < end; ++row) {
            dropCard(m_cards.at(row));
        }
        m_cards.remove(first, end - first);
        placeCards();
    }
    buildVisible();
}

void ChefOrderGrid::onRowsChanged(int first, int last, const QList<int> &roles)
{
    // By Qt's convention an empty role list means that anything may have changed.
    if (!roles.isEmpty() && !roles.contains(ChefOrdersModel::OrderRole)) {
        return;
    }
    const int end = std::min(last + 1, static_cast<int>(m_cards.size()));
    if (first >= end) {
        return;
    }
    // A card shows its order as it was made: a changed order gets a new card.
    for (int row = first; row < end; ++row) {
        dropCard(m_cards.at(row));
        m_cards[row] = buildCard(row);
    }
    placeCards();
}

void ChefOrderGrid::placeCards()
{
    m_layout->setWidgets({m_cards.cbegin(), m_cards.cend()});
}

void ChefOrderGrid::buildVisible()
{
    const int viewBottom = m_area->verticalScrollBar()->value() + m_area->viewport()->height();
    bool added = false;
    // Scrolled to 600 in a view 800 high, this adds cards until the layout is filled to 1800 or
    // the rows run out.
    while (m_cards.size() < m_model->rowCount() && m_layout->filledHeight() < viewBottom + chefGridLookAhead) {
        ChefOrderWidget *card = buildCard(static_cast<int>(m_cards.size()));
        m_cards.append(card);
        m_layout->addWidget(card);
        added = true;
    }
    if (added) {
        m_layout->activate();
    }
}

ChefOrderWidget *ChefOrderGrid::buildCard(int row)
{
    auto *card = new ChefOrderWidget(m_model->record(row), m_status, m_onRefresh, m_device, m_deviceHub, this);
    // A child added to a parent already on screen stays hidden until it is shown.
    card->show();
    return card;
}

void ChefOrderGrid::dropCard(ChefOrderWidget *card)
{
    // Deletion waits for the event loop, so the card is hidden at once; that also stops its clock.
    card->hide();
    card->deleteLater();
}

void ChefOrderGrid::dropCards()
{
    for (ChefOrderWidget *card : std::as_const(m_cards)) {
        dropCard(card);
    }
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
        dropCards();
    }
    // A change of height alone keeps the cards but can uncover more rows.
    buildVisible();
}
