#pragma once
// The sheet in which the user picks products and whole-unit quantities for a purchase, a loss
// or a movement, or changes a document's lines: one row per balance with minus and plus. Lines
// keep the order in which their products were chosen and the price they came with (0 for a new
// line); the sheet has no price entry.

#include "models/simpleInventory.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The chosen lines, in the order their products entered: a quantity change keeps the place, a
// product that left and comes back goes to the end with price 0.
class QtyPickerLines {
public:
    explicit QtyPickerLines(QList<SimpleInventoryCreateItem> initialItems = {});

    // 0 when the product is not chosen.
    double qty(const QString &productId) const;
    void plus(const QString &productId);
    // At 0 or below the product leaves, its price with it.
    void minus(const QString &productId);
    const QList<SimpleInventoryCreateItem> &lines() const { return m_lines; }

private:
    QList<SimpleInventoryCreateItem> m_lines;
};

// Opens the sheet over everything; the chosen lines when saved, none when dismissed. Lines of
// `initialItems` without a balance row come back as they came.
QCoro::Task<std::optional<QList<SimpleInventoryCreateItem>>> simpleInventoryQtyPickerModal(
    QList<SimpleInventoryBalanceItem> balances, QString title,
    QList<SimpleInventoryCreateItem> initialItems = {});
