#pragma once
// The stock screens' lists: cards as wide as the list, one under the other, and the balances
// (a picture or a product icon, the name, the quantity at the right in red when nothing is left).

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"
#include "models/simpleInventory.h"

// Cards as wide as the list; a delegate may give each card its own height.
class StockCardList : public CardListView {
    Q_OBJECT
public:
    explicit StockCardList(CardDelegate *delegate, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

class BalancesModel : public KeyedListModel<SimpleInventoryBalanceItem> {
    Q_OBJECT
public:
    enum Role { BalanceRole = Qt::UserRole + 1, ImageRole };
    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const SimpleInventoryBalanceItem &item) const override { return item.productId; }
    QVariant value(const SimpleInventoryBalanceItem &item, int role) const override;
};

class BalanceCard : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int height = 64;
    BalanceCard() : CardDelegate(QSize(1, height)) {}

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;
};

namespace stockPaint {

// The quantity's colour: red at 87 % when nothing is left, else the theme's text colour.
QColor balanceColor(double balance);
// The product icon in place of a picture.
void productIcon(QPainter &painter, const QRectF &box);
constexpr qreal pictureRadius = 8;

}  // namespace stockPaint
