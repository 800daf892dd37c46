#pragma once
// One kitchen label: a line of a paid order, printed on its own sticker.

#include <QDateTime>
#include <QList>
#include <QString>

struct ChefOrder;

struct StickerData {
    QString orderNo;  // the order's number of the day, in decimal
    QString place;    // where the order goes (table, pickup, delivery)
    QDateTime date;   // when the order was placed
    QString name;     // the line's product name
    double quantity = 0;
    int index = 1;  // position of the line in its order, from 1
    int total = 1;  // lines in the order

    // One label per line of the order, option lines included, in line order.
    static QList<StickerData> listFromChefOrder(const ChefOrder &order);

    // "yyyy/MM/dd HH:mm".
    QString dateText() const;
    // The digits of a whole quantity (2.0 gives "2"), else the shortest decimal ("0.5").
    QString quantityText() const;
};
