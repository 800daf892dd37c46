#pragma once
// The lines of one kitchen order under its card's header: a row per main item (quantity badge,
// name, picture) with its options and set parts condensed below it. Tapping a row moves the
// row's lines on to ready, or to completed on the ready tab.

#include "core/enums.h"
#include "models/chefOrder.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class ChefOrderItemsWidget : public QWidget {
    Q_OBJECT
public:
    using ModifierLine = std::pair<QString, double>;  // text, quantity

    ChefOrderItemsWidget(ChefOrder order, OrderStatus status, std::function<void()> onRefresh,
                         QWidget *parent = nullptr);

    // The option lines of `root` as short texts: loose options merged by name, then one line
    // per sub-set ("head: other, other").
    static QList<ModifierLine> clusteredModifierLines(const ChefOrder &order,
                                                      const ChefOrderItem &root);
    // One line per distinct name, in the order first met, with the quantities summed.
    static QList<ModifierLine> modifierLines(const QList<ChefOrderItem> &lines);
    // The lines a row shows and changes: its options, else the root itself when it is a real
    // sale line, else none.
    static QList<ChefOrderItem> statusTargets(const ChefOrder &order, const ChefOrderItem &root);

private:
    void tapRow(const ChefOrderItem &root);
    QCoro::Task<void> requestItemUpdateStatus(ChefOrderItem root);
    QCoro::Task<void> askBill();
    QString rowTitle(const ChefOrderItem &root) const;

    ChefOrder m_order;
    OrderStatus m_status;
    std::function<void()> m_onRefresh;
};
