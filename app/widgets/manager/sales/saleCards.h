#pragma once
// The painted cards of the sales screens, drawn from the rows of MemberSalesModel: a row of the
// sales list (staff and customer views) and a tile of the table board.

#include "components/lists/cardDelegate.h"

#include <QStringList>

#include <functional>

class SaleRowCard : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int gap = 8;  // below each card
    // The height of a row, its gap included: the customer's rows have a third line.
    static int heightFor(bool customer);

    explicit SaleRowCard(bool customer, QObject *parent = nullptr);

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;

private:
    bool m_customer;
};

class VipSaleCard : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int spacing = 16;  // between tiles, both ways
    // Tile columns in a board this wide: one below 600, two up to 1000, three above.
    static int columnsFor(int width);
    // The height of a cell of that width: the tile is five times as wide as high.
    static int heightFor(int cellWidth);

    // `position(id)`: where the sale stands in the selection, from 1; 0 when it is not in it.
    explicit VipSaleCard(std::function<int(const QString &)> position, QObject *parent = nullptr);

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;

private:
    std::function<int(const QString &)> m_position;
};
