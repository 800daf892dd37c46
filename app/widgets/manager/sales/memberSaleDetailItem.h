#pragma once
// A tile of a sale's line grid, painted from a SaleLinesModel row: over the product's picture
// a dark veil with the quantity, the name and the option lines, the price badge at the top left
// and the status strip along the bottom; the add placeholder shows the add mark alone.

#include "components/lists/cardDelegate.h"

class MemberSaleDetailItem : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int gap = 8;  // between tiles, both ways

    explicit MemberSaleDetailItem(QObject *parent = nullptr);

protected:
    static void paintSelectedMark(QPainter &painter, const QRectF &tile);
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;
};
