#pragma once
// A row of the day's sale plan painted as a card: the product's picture (none without one),
// its name, the planned and the sold quantities, and what is left at the end in red or orange.

#include "components/lists/cardDelegate.h"

class PlanRowCard : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int gap = 8;  // below each card
    static constexpr int rowHeight = 88;

    explicit PlanRowCard(QObject *parent = nullptr);

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;
};
