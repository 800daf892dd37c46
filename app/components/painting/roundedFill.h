#pragma once
// Rounded fills (a rounded rectangle, a disc), as QPainter's antialiased ones look, drawn quickly
// where they stand on whole pixels: a rectangle's straight middle is filled without antialiasing
// and its four corners, like a disc, are blended from a kept image. Qt 6.4 hands an antialiased fill of many rows to its thread pool and
// waits for it, which costs more than the fill; cards, tiles and buttons are filled at every frame.

#include <QtGlobal>

class QColor;
class QPainter;
class QRectF;

void fillRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color);
// The ellipse inside `rect`; a disc from a kept image where `rect` is a square on whole pixels.
void fillEllipse(QPainter &painter, const QRectF &rect, const QColor &color);
