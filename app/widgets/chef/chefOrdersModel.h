#pragma once
// The kitchen orders a grid shows, keyed by their number: the kitchen hub's live list, followed
// message by message through the numbers each one changed, or a fetched tab's list.

#include "components/lists/keyedListModel.h"
#include "models/chefOrder.h"

class ChefHub;

class ChefOrdersModel : public KeyedListModel<ChefOrder> {
    Q_OBJECT
public:
    // Qt::DisplayRole (and what a screen reader says) names the order: its place and number.
    enum Role {
        OrderRole = Qt::UserRole + 1,  // the whole ChefOrder: any change of it redraws its card
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;
    // The hub's list after a message that changed the orders `nos`: those rows alone are
    // inserted, redrawn or removed.
    void follow(const ChefHub &hub, const QStringList &nos);

protected:
    QString idOf(const ChefOrder &order) const override { return order.no; }
    QVariant value(const ChefOrder &order, int role) const override;

private:
    bool sameOrderAs(const QList<ChefOrder> &orders) const;
};
