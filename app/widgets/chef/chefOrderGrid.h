#pragma once
// The kitchen grids' masonry of order cards: columns and card width from ChefOrderCss, 8
// between cards and around the grid, each card in the shortest column so far. Cards are built
// only as the scroll area's view reaches them, and a new list reuses the card of every order
// (by its number) whose content, tab and device are unchanged, so a hub update that adds one
// order builds one card.

#include "core/enums.h"
#include "models/chefOrder.h"
#include "models/device.h"

#include <QHash>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ChefOrderWidget;
class QScrollArea;

class ChefOrderGridLayout : public QLayout {
    Q_OBJECT
public:
    explicit ChefOrderGridLayout(QWidget *parent);
    ~ChefOrderGridLayout() override;

    // The items become these widgets, in this order; the widgets stay the parent's.
    void setWidgets(const QList<QWidget *> &widgets);
    // Where the shortest column ends, the bottom gap included: the grid is filled down to it.
    int filledHeight() const;
    // Where the longest column ends, the bottom gap included.
    int contentHeight() const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    // The column bottoms after placing every item; `place` also moves the items there.
    QList<int> columnBottoms(const QRect *place) const;

    QList<QLayoutItem *> m_items;
    // Each item's height at the column width, asked once: a card keeps its size.
    mutable QHash<const QLayoutItem *, int> m_heights;
    mutable int m_heightsWidth = -1;
};

class ChefOrderGrid : public QWidget {
    Q_OBJECT
public:
    // Becomes the widget of `area`, which it watches to build the cards coming into view.
    ChefOrderGrid(QScrollArea *area, std::function<void()> onRefresh);

    // Shows `orders` as cards of the tab `status`, each given `device`.
    void setOrders(const QList<ChefOrder> &orders, OrderStatus status, const std::optional<Device> &device);
    const QList<ChefOrder> &orders() const { return m_orders; }
    // The cards built so far, in list order.
    QList<ChefOrderWidget *> cards() const;
    ChefOrderWidget *cardFor(const QString &no) const;
    ChefOrderGridLayout *gridLayout() const { return m_layout; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct BuiltCard {
        ChefOrder order;
        QPointer<ChefOrderWidget> card;
    };

    // Builds cards in list order until the view's bottom is covered.
    void buildVisible();
    ChefOrderWidget *buildCard(const ChefOrder &order);
    void dropCards();

    QScrollArea *m_area;
    ChefOrderGridLayout *m_layout;
    std::function<void()> m_onRefresh;
    QList<ChefOrder> m_orders;
    OrderStatus m_status = OrderStatus::paid;
    std::optional<Device> m_device;
    QHash<QString, BuiltCard> m_cards;
    QList<QWidget *> m_shown;
    int m_cardWidth = -1;
};
