#pragma once
// QR codes as a square grid of modules (libqrencode), drawn by whoever shows or prints them.

#include "core/parsed.h"

#include <QByteArray>
#include <QColor>
#include <QRectF>

class QPainter;

enum class QrLevel { L, M, Q, H };

struct QrCode {
    int size = 0;           // modules per side
    QByteArray modules;     // size × size, row by row; non-zero is dark

    bool dark(int x, int y) const { return modules.at(y * size + x) != 0; }
    // Dark modules in `color`, scaled to fill `box` (square modules, centred in it).
    void paint(QPainter &painter, const QRectF &box, const QColor &color = Qt::black) const;
};

// The smallest symbol holding `data` as 8-bit bytes; empty or oversized data fails.
Parsed<QrCode> encodeQr(const QByteArray &data, QrLevel level);
