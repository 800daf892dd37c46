#include "models/stickerData.h"

#include "models/chefOrder.h"

#include <QLocale>

QList<StickerData> StickerData::listFromChefOrder(const ChefOrder &order)
{
    QList<StickerData> labels;
    const int total = int(order.items.size());
    for (int i = 0; i < total; ++i) {
        const ChefOrderItem &item = order.items.at(i);
        labels.append({QString::number(order.dayNo), order.located(), order.date, item.name,
                       item.qty, i + 1, total});
    }
    return labels;
}

QString StickerData::dateText() const
{
    return date.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

QString StickerData::quantityText() const
{
    // The shortest fixed-point form that reads back as the same number: no ".0" on whole
    // numbers and never an exponent.
    return QString::number(quantity, 'f', QLocale::FloatingPointShortest);
}
