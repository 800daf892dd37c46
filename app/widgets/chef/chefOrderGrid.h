#pragma once
// The kitchen grids' masonry of order cards: columns and card width from ChefOrderCss, 8
// between cards and around the grid, each card in the shortest column so far. The cards follow
// the rows of a ChefOrdersModel: a row inserted, changed or removed builds, builds again or drops
// its card alone, so a hub message that changes one order touches one card. Cards are built only
// as the scroll area's view reaches them.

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

class ChefOrdersModel;
class ChefOrderWidget;
class DeviceHub;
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
    // Shows the rows of `model` (which it does not own) as cards. It is placed in `area` (as
    // its widget, or inside a widget that fills it), which it watches to build the cards coming
    // into view.
    ChefOrderGrid(QScrollArea *area, ChefOrdersModel *model, DeviceHub &deviceHub, std::function<void()> onRefresh);

    // Cards of the tab `status`, each given `device`: another tab or device builds them again.
    void setTab(OrderStatus status, const std::optional<Device> &device);
    ChefOrdersModel *model() const { return m_model; }
    const QList<ChefOrder> &orders() const;
    // The cards built so far, in list order.
    QList<ChefOrderWidget *> cards() const { return m_cards; }
    ChefOrderWidget *cardFor(const QString &no) const;
    ChefOrderGridLayout *gridLayout() const { return m_layout; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Builds cards in list order until the view's bottom is covered.
    void buildVisible();
    ChefOrderWidget *buildCard(int row);
    void dropCard(ChefOrderWidget *card);
    void dropCards();
    void placeCards();
    void onRowsInserted(int first, int last);
    void onRowsRemoved(int first, int last);
    void onRowsChanged(int first, int last, const QList<int> &roles);

    QScrollArea *m_area;
    ChefOrdersModel *m_model;
    DeviceHub &m_deviceHub;
    ChefOrderGridLayout *m_layout;
    std::function<void()> m_onRefresh;
    OrderStatus m_status = OrderStatus::paid;
    std::optional<Device> m_device;
    // The cards of the rows from the first on; the rows after them are built as they come into view.
    QList<ChefOrderWidget *> m_cards;
    int m_cardWidth = -1;
};
