#pragma once
// The kitchen cards' fixed colours: the kinds of order and line, and the print results.

#include <QColor>

namespace chefColors {
inline const QColor orange = QColor(0xF4, 0x84, 0x1A);       // pickup, take-away, the clock
inline const QColor teal = QColor(0x00, 0xC5, 0xA8);         // delivery
inline const QColor dineIn = QColor(0x00, 0x39, 0x4D);       // a line eaten in
inline const QColor pickupBlue = QColor(0x00, 0x7C, 0xCF);
inline const QColor vipRed = QColor(0xE1, 0x00, 0x00);
inline const QColor printedGreen = QColor(0x2E, 0x7D, 0x32);
}  // namespace chefColors
