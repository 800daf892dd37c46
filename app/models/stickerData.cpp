#include "models/stickerData.h"

#include <QLocale>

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
