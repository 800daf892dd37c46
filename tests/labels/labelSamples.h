#pragma once
// The label the tests print: a two-portion line of order 105 for table 12.

#include "models/stickerData.h"

inline StickerData sampleSticker(int index = 1, int total = 1)
{
    return StickerData{.orderNo = QStringLiteral("105"),
                       .place = QStringLiteral("Ширээ 12"),
                       .date = QDateTime(QDate(2025, 3, 7), QTime(9, 30)),
                       .name = QStringLiteral("Цуйван үхрийн махтай"),
                       .quantity = 2,
                       .index = index,
                       .total = total};
}
