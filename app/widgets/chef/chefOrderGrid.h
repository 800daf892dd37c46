#pragma once
// The kitchen grids' masonry of order cards (components/layouts/masonryLayout): columns and
// card width from ChefOrderCss. The cards follow the rows of a ChefOrdersModel: a row inserted,
// changed or removed builds, builds again or drops its card alone, so a hub message that changes one order touches one card. Cards are built only
// as the scroll area's view reaches them.

#include "core/enums.h"
#include "models/chefOrder.h"
#include "models/device.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ChefOrdersModel;
class MasonryLayout;
class ChefOrderWidget;
class DeviceHub;
class QScrollArea;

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
    MasonryLayout *gridLayout() const { return m_layout; }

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
    MasonryLayout *m_layout;
    std::function<void()> m_onRefresh;
    OrderStatus m_status = OrderStatus::paid;
    std::optional<Device> m_device;
    // The cards of the rows from the first on; the rows after them are built as they come into view.
    QList<ChefOrderWidget *> m_cards;
    int m_cardWidth = -1;
};
