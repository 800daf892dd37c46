#pragma once
// A rounded rectangle's fill, as QPainter's antialiased one looks, drawn quickly where it stands
// on whole pixels: the straight middle is filled without antialiasing and the four corners are
// blended from a kept image. Qt 6.4 hands an antialiased fill of many rows to its thread pool and
// waits for it, which costs more than the fill; cards, tiles and buttons are filled at every frame.

#include <QtGlobal>

class QColor;
class QPainter;
class QRectF;

void fillRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color);
