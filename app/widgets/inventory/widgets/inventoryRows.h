#pragma once
// The inventory administration's two kinds of list: cards that open to show their lines with
// an add/update and a delete button under them (registered branches and products), and plain
// rows with a check box or a delete mark (people, unregistered records). Both follow a keyed
// model row by row.

#include "components/lists/iconRowsModel.h"
#include "components/lists/inventoryCardsModel.h"

#include <QScrollArea>
#include <QSet>
#include <QString>

class DefaultTileGrouped;

class InventoryCardsView : public QScrollArea {
    Q_OBJECT
public:
    explicit InventoryCardsView(QWidget *parent = nullptr);

    InventoryCardsModel *cardsModel() const { return m_model; }
    // The card widget of the record with this id; null when it is not listed.
    DefaultTileGrouped *card(const QString &id) const;
    // The lines of that card, as a list of rows.
    IconRowsView *lines(const QString &id) const;
    // Side margin of the cards.
    void setSideMargin(int margin);
    // Whether the user opened that card: the owner builds its record closed otherwise.
    bool isOpen(const QString &id) const { return m_open.contains(id); }

Q_SIGNALS:
    void lineTapped(const QString &cardId, const QString &lineId, int part);
    void addTapped(const QString &cardId);
    void deleteTapped(const QString &cardId);

private:
    QWidget *makeCard(int row);
    void setOpen(const QString &id, bool open);

    InventoryCardsModel *m_model;
    QWidget *m_column;
    std::shared_ptr<const QList<QWidget *>> m_cards;
    QSet<QString> m_open;
};

namespace inventoryRows {

// A plain list of rows, `rowHeight` high each, that keeps its rows' height inside a page that
// scrolls.
IconRowsView *rowsView(const QString &name);
// A row with a check box at its start.
IconRow checkRow(const QString &id, const QString &title, const QString &subTitle, bool checked);

}  // namespace inventoryRows
